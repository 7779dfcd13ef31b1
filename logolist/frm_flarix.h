// frmFlarix: the logo list tool's main window. It offers the family's printers, keeps the logo
// list (at most 255 bitmaps, in "LogoFiles.ini" beside the program), shows the selected bitmap
// beside its conversion without rotation, uploads the whole list into the printer's NV image
// memory, prints stored NV images (all, one number or a range) at four sizes and erases them. All
// image work and printer traffic go through the Flarix control.
#pragma once
#include "cls_files.h"
#include "flarix_control.h"
#include "vb_controls.h"
#include <cstdint>
#include <memory>
#include <string>

class frmFlarix : public CForm {
public:
    frmFlarix();
    ~frmFlarix() override;

    // The text at an address, at most lMaxLength characters (see printer_records.h).
    static std::string StringFromPointer(INT_PTR lpString, int32_t lMaxLength);
    // Does nothing with its arguments; nothing calls it.
    static void PrintData(const std::string& Name, const std::string& Data);

    // Controls, by their names in the window's layout.
    CVbTabStrip SSTab;
    CVbButton cmdClose;
    CControlArray<CVbListView> ListView{0};
    CVbButton cmdSearch, cmdRemove, cmdReset;
    CControlArray<CVbFrame> Frame1{4, 5, 6, 9, 10, 11};
    CControlArray<CVbLabel> lblFiles{0};
    CControlArray<CVbLabel> lblSize{0};
    CVbLabel lblHeight, lblWidth;
    CControlArray<CVbLabel> lblCopyright{0, 1};
    CVbLabel lblOrigin, lblPrint;
    CVbPictureBox Picture1, Picture2;
    CVbImage imgLogo, imgLogo1;
    CVbFrame Frame4, Frame2;
    CControlArray<CVbOptionButton> optImageMode{0, 1, 2};
    CVbLabel Label12, Label11;
    CVbSlider Slider1;
    CVbCheckBox Check1;
    CVbButton cmdPreview;
    CControlArray<CVbLabel> Label1{1, 9, 10};
    CControlArray<CVbOptionButton> optRange{0, 1};
    CVbTextBox txtRange;
    CControlArray<CVbOptionButton> optMode{0, 1, 2, 3};
    CVbButton cmdPrint;
    CVbComboList cboPrinter;
    CVbButton cmdUpload;
    CVbButton Cmd_Erase;

protected:
    void CreateControls() override;
    void OnLoad() override;
    void OnUnload() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    // Event handlers.
    void cmdSearch_Click();
    void cmdRemove_Click();
    void cmdReset_Click();
    void ListView_ItemClick(int index);
    void optImageMode_Click(int index);
    void Slider1_MouseDown();
    void Check1_Click();
    void SSTab_Click();
    void cmdPreview_Click();
    void cmdUpload_Click();
    void cmdPrint_Click();
    void Cmd_Erase_Click();

    void FillPrinterList();
    void RefreshFileList();
    // Shows entry i's source bitmap (none when it cannot be read) and its size labels.
    void ShowSourceBitmap(int32_t index);
    // Converts the selected row's bitmap and shows the result. When the bitmap cannot be read or
    // converted, the printed picture is cleared (the original too when its bitmap no longer reads)
    // and a message names the file.
    void ConvertSelectedItem();
    bool ListHasEntries() const;
    // Sizes an image box to the entry's dots, ten twips per dot.
    void SizeToEntry(CVbImage& image, int32_t index);
    int32_t SelectedPrintSize() const;
    // The box's text was refused: the message, then the focus back in txtRange.
    void RefuseRange(const char* message);
    // Shows the message a device status calls for: success, the communication error, or the cause of
    // a refusal (a positive status; an upload's names the bitmap at fault); none for the negative
    // statuses below -4.
    enum class Operation { Upload, Printout, Erase };
    void ReportStatus(Operation operation, int32_t status);

    CFlarixControl m_flarix;
    std::unique_ptr<clsFiles> mclsFiles;
    int32_t mlngPort = 0;
    std::string mstrPrinterName;
    std::string mstrImageFile;
    std::string mstrUploadList;
    int32_t mlngResult = 0;
    int32_t mlngImageNumber = 0;
    int32_t mlngPrintSize = 0;
    int32_t mlngHalftone = 0;
    int32_t mlngBright = 0;
    int32_t mlngRollPaper = 0;
    bool m_quietConversion = false;  // while loading: a failed conversion is told later, once
};
