// frmNVUpload: the image maker's main window. It hosts the Flarix control (reached by IDispatch),
// the printer choice, the logo file list with its report list, the conversion settings with the
// source and printed images, the four NV image uploads, the printer option switches with their
// receipt sample pictures, "Save options to printer" and "Print Current options".
//
// The window's second tab control lies below its client area, where nobody can see or reach it;
// it is not built. The states the window writes to it are kept in fields instead (mblnEraseEnabled
// and the four count and size label texts).
#pragma once
#include "cls_files.h"
#include "dispatch_caller.h"
#include "vb_controls.h"
#include <cstdint>
#include <memory>
#include <string>

class frmNVUpload : public CForm {
public:
    static frmNVUpload& Instance();

    // The control's operations as this window calls them (dispatch ids of the Flarix control;
    // GetBitmapInfo is bitmap_info_call.h's).
    enum FlarixId : DISPID {
        kConvertImage = 5,
        kUploadNvImage = 6,
        kSaveOptions = 7,
        kPrintSample = 8,
    };

    // Controls on the window.
    CVbTabStrip SSTab1;
    CVbButton cmdClose;
    // Tab "Preview".
    CControlArray<CVbFrame> Frame8{0};
    CControlArray<CVbListView> ListView{1};
    CControlArray<CVbButton> cmdRemove{0};
    CControlArray<CVbButton> cmdReset{0};
    CVbFrame Frame10, Frame11, Frame12, Frame13;
    CVbButton cmdSearch, cmdResize, cmdModifyColor, cmdSaveOption, cmdPreview;
    CVbLabel Label16, Label15, lblHeight, lblWidth, Label10, Label9;
    CVbPictureBox Picture1, Picture2;
    CVbImage imgLogo, imgLogo1;
    CVbCheckBox Check1;
    CVbFrame Frame5, Frame6;
    CControlArray<CVbOptionButton> optImageMode{0, 1, 2};
    CControlArray<CVbOptionButton> optColorMode{0, 1, 2, 3};
    CVbSlider Slider1;
    // Tab "Image Upload to printer".
    CControlArray<CVbLabel> Label1{0};
    CVbComboList cboPrinter;
    CControlArray<CVbFrame> Frame1{2, 3, 4, 6, 12};
    CVbLabel Label7;
    CControlArray<CVbCheckBox> chkPrinterSet{0, 1, 2, 3};
    CVbButton cmdPrint, cmdPrintSave;
    CControlArray<CVbButton> cmdUpload{0, 1, 2, 3};
    CVbFrame Frame9;
    CControlArray<CVbOptionButton> optPosition{0, 1, 2};
    CVbPictureBox Picture3;
    CVbImage imgTopLogo, imgWaterMark, imgLeftMsg, imgRightMsg, imgBottomLogo;
    CControlArray<CVbLabel> lblCopyright{0, 1};

    // Fields.
    std::unique_ptr<clsFiles> mclsFiles;
    int32_t mlngHalftone = 0;
    int32_t mlngBright = 0;
    int32_t mlngRotation = 0;
    int32_t mlngRollPaper = 0;
    int32_t mlngMarginOrder = 0;
    int32_t mlngTopLogo = 0, mlngBottomLogo = 0, mlngWaterMark = 0, mlngMarginMsg = 0;
    std::string mstrImageFile;
    int32_t mlngPort = 0;
    std::string mstrUploadList;
    int32_t mlngResult = 0;
    int32_t mlngImageKind = 0;
    // The states written to the unreachable hidden panel.
    bool mblnEraseEnabled = false;
    std::string mstrFilesLabel, mstrSizeLabel;  // lblFiles(0) and (1), lblSize(0) and (1)

    CDispatchCaller Flarix;

protected:
    frmNVUpload();
    void CreateControls() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    void FillPrinterList();
    void RefreshFileList();
    void ConvertSelectedItem();
    void ShowSourceImage(int32_t index);
    bool HasRows() { return ListView(1).ItemCount() > 0; }
    // The selected row of ListView(1), 1-based; 1 when none is marked.
    int32_t SelectedRow();

    // Handlers.
    void cmdSearch_Click();
    void cmdRemove_Click(int index);
    void cmdReset_Click(int index);
    void cboPrinter_Click();
    void ListView_ItemClick(int item);
    void Check1_Click();
    void optColorMode_Click(int index);
    void optImageMode_Click(int index);
    void Slider1_MouseDown();
    void cmdPreview_Click();
    void cmdUpload_Click(int index);
    void chkPrinterSet_Click(int index);
    void optPosition_Click(int index);
    void cmdPrintSave_Click();
    void cmdPrint_Click();

    // The upload of one kind (0 top logo, 1 bottom logo, 2 watermark, 3 margin message).
    void Upload(int32_t kind);
    // "Save options to printer" and "Print Current options": the call, then its messages.
    void OptionsCall(DISPID id, const char* success);
    // A positive status, by which the control refused the operation: its cause, in a box owned by
    // the window; other statuses show nothing here. uploadKind: the upload refused (0 to 3), or -1
    // for "Save options to printer" and "Print Current options".
    void SayRefusal(int32_t status, int32_t uploadKind);

    // A device call's status; a call the control could not take counts as a communication error.
    int32_t DeviceCall(DISPID id, std::initializer_list<CDispatchArg> args);

    bool m_quietConversion = false;  // no failure message while the load converts more than once
};
