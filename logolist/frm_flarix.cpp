// frmFlarix: layout, load and unload, the logo list, the conversion preview and the three device
// operations (upload, printout, erase).
#include "frm_flarix.h"
#include "device_status_messages.h"
#include "flarix_ids.h"
#include "frm_preview.h"
#include "frm_progress.h"
#include "listed_bitmap_files.h"
#include "logo_bitmap_range.h"
#include "preview_box_text.h"
#include "logo_list_unload.h"
#include "mod_nv_upload.h"
#include "msgbox.h"
#include "number_rules.h"
#include "open_file_dialog.h"
#include "printer_records.h"
#include "tessle_ids.h"
#include "vb_round.h"
#include "core/nv_limits.h"
#include "core/device_status.h"
#include <climits>

namespace {

// Builds the tool's main window and runs it: the list of logo bitmaps, the original and converted
// pictures, and the device operations. Choosing a row or changing a setting leads to
// ConvertSelectedItem, which has m_flarix convert the file with mlngHalftone, mlngBright and
// mlngRollPaper. The upload, printout and erase handlers gather their arguments, call m_flarix,
// and pass the outcome through StatusOfCall to ReportStatus. A change to mclsFiles has to be
// followed by RefreshFileList, which refills the rows and enables or disables the controls that
// need an entry. List positions count from 1.
const char kAppTitle[] = "ORVEN Flarix Utility Version 2.30";
const char kListFileName[] = "\\LogoFiles.ini";
const char kBitmapFilter[] = "Logo File (*.bmp)|*.bmp";
const char kCommunicationError[] = "Communication error. Can not be transmitted.";
const char kAfterReset[] = "Logo becomes available after the reset of a device.";

// What each device operation shows: the success text (with the line on the device's reset, after a
// pause), and whether the communication error's title ends in the status. In Operation's order.
struct StatusReport {
    const char* success;
    bool resetLine;       // "Logo becomes available after the reset of a device." follows
    DWORD successPauseMs; // pause before the success message
    bool titleWithStatus; // the communication error's title is followed by the status in decimal
};
// ReportStatus uses the Operation value as the index, so a new operation needs its row here at the
// same position; without one the lookup would run past the end.
const StatusReport kStatusReports[] = {
    {"Upload finished, and Writing of bit image completed.", true, 5000, false},  // Upload
    {"Printout success.", false, 0, true},                                        // Printout
    {"Upload finished, and Cleaning of NV Image completed.", true, 0, false},     // Erase
};

// The status of a device call: a call the control could not take counts as a printer that cannot be
// opened (-1), for nothing reached the printer.
int32_t StatusOfCall(bool called, int32_t status)
{
    // A failed call leaves the status variable as it was: 0 in the printout and erase handlers,
    // the previous upload's result in mlngResult. Without this replacement that old value would be
    // reported as the device's answer.
    return called ? status : flarix::kStatusOpenFailed;
}

// The About texts of the program's string table.
std::string LoadText(UINT id)
{
    char text[256] = {};
    const int n = ::LoadStringA(AfxGetInstanceHandle(), id, text, (int)sizeof text);
    // LoadStringA returns the length without the terminator, and 0 when the string is not found,
    // which gives an empty caption. A text longer than 255 characters is cut to fit the buffer.
    return std::string(text, n > 0 ? (size_t)n : 0);
}

// Serves both as the end of Slider1's range and as the divisor in BrightnessFromSlider, so the two
// stay in step if it changes.
constexpr int kSliderMax = 10;

// The brightness 0 to 10 of a slider position: position / maximum x 10, rounded half to even.
int32_t BrightnessFromSlider(int position)
{
    int32_t bright = 5;
    // With a maximum of 10 the result equals the position: 7 / 10 x 10 = 7. Rounding would matter
    // for another maximum: with 20, position 5 gives 2.5, which goes to the even 2.
    RoundHalfEvenToInt32((double)position / kSliderMax * 10.0, bright);
    return bright;
}

// Ten twips per dot, held within the range a place can take.
int DotsToTwips(int32_t dots)
{
    // The product is taken in 64 bits because it can pass the int range: 300,000,000 dots make
    // 3,000,000,000 twips, which is then cut to INT_MAX. An ordinary 576 dots give 5760, and a
    // negative size gives 0.
    const int64_t twips = (int64_t)dots * 10;
    return twips < 0 ? 0 : twips > INT_MAX ? INT_MAX : (int)twips;
}

} // namespace

frmFlarix::frmFlarix() : CForm(FormLayout{kAppTitle, 12735, 9045, true, IDI_LOGO_TOOL})
{
}

frmFlarix::~frmFlarix() = default;

std::string frmFlarix::StringFromPointer(INT_PTR lpString, int32_t lMaxLength)
{
    // The :: selects the global function; without it the member would call itself endlessly.
    // PrintData below needs it for the same reason.
    return ::StringFromPointer(lpString, lMaxLength);
}

void frmFlarix::PrintData(const std::string& Name, const std::string& Data)
{
    ::PrintData(Name, Data);
}

// ---- Layout -----------------------------------------------------------------------------------

void frmFlarix::CreateControls()
{
    // The braces hold left, top, width and height in twips, relative to the parent named first.
    cmdClose.Create(*this, IDC_FLX_CMDCLOSE, "Close", {5700, 8460, 1635, 375});
    SSTab.Create(*this, IDC_FLX_SSTAB, {120, 90, 12480, 8235}, {"Logo Upload using Printer Driver"});
    CVbTabStrip::Page& tab = SSTab.Tab(0);

    ListView(0).Create(tab, IDC_FLX_LISTVIEW_0, {180, 680, 4215, 2895});
    cmdSearch.Create(tab, IDC_FLX_CMDSEARCH, "Open file...", {240, 3680, 1275, 375});
    cmdRemove.Create(tab, IDC_FLX_CMDREMOVE, "Remove", {1680, 3680, 1275, 375});
    cmdReset.Create(tab, IDC_FLX_CMDRESET, "Reset", {3120, 3680, 1275, 375});

    // A container has to be created before the controls placed in it, so the order of these lines
    // matters. Control ids are the array's base plus the member's index: Frame1(5) gets 2170 + 5 =
    // 2175.
    Frame1(5).Create(tab, IDC_FLX_FRAME1 + 5, "", {180, 4275, 4215, 1095});
    lblFiles(0).Create(Frame1(5), IDC_FLX_LBLFILES_0, "Logo files : ", {180, 240, 3735, 315});
    lblSize(0).Create(Frame1(5), IDC_FLX_LBLSIZE_0, "Logo size totoal : ", {180, 720, 3735, 315});

    Frame1(9).Create(tab, IDC_FLX_FRAME1 + 9, "", {180, 5475, 4215, 1095});
    lblHeight.Create(Frame1(9), IDC_FLX_LBLHEIGHT, "Height : ", {180, 240, 3615, 315});
    lblWidth.Create(Frame1(9), IDC_FLX_LBLWIDTH, "Width : ", {180, 720, 3735, 315});

    Frame1(4).Create(tab, IDC_FLX_FRAME1 + 4, "About", {180, 6675, 4215, 1335});
    // Stays hidden until OnLoad has created the control, and is shown there.
    Frame1(4).SetVisible(false);
    lblCopyright(1).Create(Frame1(4), IDC_FLX_LBLCOPYRIGHT + 1, LoadText(IDS_ABOUT_PRODUCT), {180, 450, 3435, 255});
    lblCopyright(0).Create(Frame1(4), IDC_FLX_LBLCOPYRIGHT + 0, LoadText(IDS_ABOUT_NOTICE), {180, 840, 3075, 255});
    const HFONT small = MakeFont("Arial", 8.25);
    lblCopyright(1).SetFont(small);
    lblCopyright(0).SetFont(small);

    lblOrigin.Create(tab, IDC_FLX_LBLORIGIN, "Original  Image", {4560, 440, 2055, 255});
    Picture1.Create(tab, IDC_FLX_PICTURE1, {4560, 680, 3855, 2535});
    imgLogo.Create(Picture1, IDC_FLX_IMGLOGO, {0, 0, 975, 795});
    lblPrint.Create(tab, IDC_FLX_LBLPRINT, "Printed  Image", {8520, 435, 2175, 255});
    Picture2.Create(tab, IDC_FLX_PICTURE2, {8520, 675, 3735, 2535});
    imgLogo1.Create(Picture2, IDC_FLX_IMGLOGO1, {0, 0, 975, 795});

    Frame4.Create(tab, IDC_FLX_FRAME4, "HalfTone", {4560, 3315, 3855, 1455});
    optImageMode(0).Create(Frame4, IDC_FLX_OPTIMAGEMODE + 0, "Indexed Order", {480, 360, 2055, 225});
    optImageMode(1).Create(Frame4, IDC_FLX_OPTIMAGEMODE + 1, "Error Diffusion", {480, 720, 2175, 225});
    optImageMode(2).Create(Frame4, IDC_FLX_OPTIMAGEMODE + 2, "Threshold", {480, 1080, 2775, 225});

    Frame2.Create(tab, IDC_FLX_FRAME2, "Brightness", {8520, 3315, 3735, 1455});
    Label12.Create(Frame2, IDC_FLX_LABEL12, "Bright", {360, 360, 1095, 255});
    Label11.Create(Frame2, IDC_FLX_LABEL11, "Dark", {2280, 360, 1095, 255}, CVbLabel::kRight);
    Slider1.Create(Frame2, IDC_FLX_SLIDER1, {240, 600, 3255, 630}, 0, kSliderMax);
    Slider1.SetValue(5);

    Check1.Create(tab, IDC_FLX_CHECK1, "Save as Roll paper width (80mm)", {8520, 5040, 3735, 225});
    cmdPreview.Create(tab, IDC_FLX_CMDPREVIEW, "Printing Preview", {8520, 5520, 3735, 1215});

    Frame1(6).Create(tab, IDC_FLX_FRAME1 + 6, "Logo Printout", {4560, 4875, 3855, 3135});
    Label1(10).Create(Frame1(6), IDC_FLX_LABEL1 + 10, "Printing Range :", {120, 420, 1515, 255}, CVbLabel::kRight);
    // The range options sit in a frame of their own, apart from the size options in Frame1(11), so
    // that one choice can be held in each group at the same time.
    Frame1(10).Create(Frame1(6), IDC_FLX_FRAME1 + 10, "", {1680, 360, 2055, 540}, false);
    optRange(0).Create(Frame1(10), IDC_FLX_OPTRANGE + 0, "All", {60, 45, 1935, 225});
    optRange(1).Create(Frame1(10), IDC_FLX_OPTRANGE + 1, "Selection", {60, 285, 1935, 225});
    txtRange.Create(Frame1(6), IDC_FLX_TXTRANGE, "", {1980, 1020, 915, 300});
    Label1(9).Create(Frame1(6), IDC_FLX_LABEL1 + 9, "Quality :", {120, 1500, 1515, 255}, CVbLabel::kRight);
    Frame1(11).Create(Frame1(6), IDC_FLX_FRAME1 + 11, "", {1680, 1440, 2055, 1035}, false);
    // The order is part of the device call: the position of the chosen entry is what
    // SelectedPrintSize returns. The doubled && displays as one &; a single one would be taken as
    // the mark of a shortcut key.
    const char* const sizes[4] = {"Single High&&Wide", "Double Wide", "Double High", "Double High&&Wide"};
    for (int i = 0; i < 4; ++i)
        optMode(i).Create(Frame1(11), IDC_FLX_OPTMODE + i, sizes[i], {60, 60 + 240 * i, 1935, 225});
    cmdPrint.Create(Frame1(6), IDC_FLX_CMDPRINT, "Printout", {1320, 2640, 1635, 375});

    Label1(1).Create(tab, IDC_FLX_LABEL1 + 1, "Printer Name :", {8520, 6960, 1275, 255});
    cboPrinter.Create(tab, IDC_FLX_CBOPRINTER, {9840, 6915, 2415, 345});
    cmdUpload.Create(tab, IDC_FLX_CMDUPLOAD, "Upload", {8520, 7395, 1635, 615});
    Cmd_Erase.Create(tab, IDC_FLX_CMD_ERASE, "Erase", {10600, 7395, 1635, 615});

    // Events.
    cmdClose.Click = [this] { Unload(); };
    // Handlers are attached after the controls have been created and given their first values, so
    // nothing done above can start a handler that touches a control not yet there.
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdRemove.Click = [this] { cmdRemove_Click(); };
    cmdReset.Click = [this] { cmdReset_Click(); };
    ListView(0).ItemClick = [this](int index) { ListView_ItemClick(index); };
    // One handler serves the whole array; the index it receives, 0 to 2, is also the halftone
    // value passed to the conversion.
    optImageMode.OnClick([this](int index) { optImageMode_Click(index); });
    Slider1.MouseDown = [this] { Slider1_MouseDown(); };
    Check1.Click = [this] { Check1_Click(); };
    SSTab.Click = [this] { SSTab_Click(); };
    cmdPreview.Click = [this] { cmdPreview_Click(); };
    cmdUpload.Click = [this] { cmdUpload_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    Cmd_Erase.Click = [this] { Cmd_Erase_Click(); };
}

// A click on the tab that is already shown changes no page; it is the tab's Click all the same.
BOOL frmFlarix::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    const NMHDR* hdr = (const NMHDR*)lp;
    if (hdr->hwndFrom == SSTab.m_hWnd && hdr->code == (UINT)NM_CLICK) {
        // A click that does change the page may lead here as well as through SSTab.Click. That
        // does no harm, since SSTab_Click just sets visibility and captions from the state of the
        // list.
        SSTab_Click();
        *result = 0;
        return TRUE;
    }
    // Other notifications have to go on to the base class, or the form's remaining controls would
    // lose theirs.
    return CForm::OnNotify(wp, lp, result);
}

// ---- Load and unload --------------------------------------------------------------------------

void frmFlarix::OnLoad()
{
    // Comes first because the conversion further down already needs the control.
    if (FAILED(m_flarix.Create())) {
        SayFlarixMissing(m_hWnd, kAppTitle);
        Unload();
        // Unload does not leave this function, so without the return the rest of the loading would
        // run on a form that is closing.
        return;
    }

    FillPrinterList();

    gstrAppTitle = kAppTitle;
    Frame1(4).SetVisible(true);

    CenterOnScreen();
    SetCaption(gstrAppTitle);
    imgLogo.Move({0, 0, imgLogo.Place().width, imgLogo.Place().height});

    // Has to exist before RefreshFileList, which uses it without a test. The columns are added in
    // between so that they are in place when the rows are filled.
    mclsFiles = std::make_unique<clsFiles>(kListFileName);

    ListView(0).AddColumn("No", 450);
    ListView(0).AddColumn("Name", 2600);
    ListView(0).AddColumn("Size", 1100, true);

    RefreshFileList();

    optRange(0).SetValue(true);
    optMode(0).SetValue(true);
    // Its Click converts the first entry when the list has one; a failure is told once, in step 11.
    m_quietConversion = true;
    // This conversion runs before the lines below set mlngBright and mlngRollPaper, so its picture
    // is provisional. With an empty list the handler returns at once and nothing is converted.
    optImageMode(0).SetValue(true);
    m_quietConversion = false;

    const bool entries = ListHasEntries();
    optImageMode.ForEach([entries](int, CVbOptionButton& option) { option.SetEnabled(entries); });
    Slider1.SetEnabled(entries);
    cmdPrint.SetEnabled(entries);
    cmdUpload.SetEnabled(entries);

    mlngBright = BrightnessFromSlider(Slider1.Value());

    Check1.SetValue(0);
    mlngRollPaper = 0;

    if (entries) {
        glngSelectedIndex = 1;
        ListView(0).SelectItem(1);
        ShowSourceBitmap(1);
        // Repeats the conversion with the brightness and paper width now settled.
        // m_quietConversion is off again, so a file that cannot be converted is reported here, and
        // once only.
        ConvertSelectedItem();
        // Taken after the conversion, which sets mstrImageFile: the converted bitmap's path, or
        // empty if it failed.
        gstrPrintedImagePath = mstrImageFile;
        cmdPreview.SetEnabled(true);
    } else {
        glngSelectedIndex = 0;
        cmdPreview.SetEnabled(false);
    }
}

void frmFlarix::OnUnload()
{
    // Passes the pointer itself rather than the object, as the list may not have been created if
    // loading stopped at the missing control.
    SaveLogoListAtUnload(mclsFiles, m_hWnd, gstrAppTitle);
    m_flarix.Release();
}

void frmFlarix::FillPrinterList()
{
    const PrinterChoice choice = FlarixPrinterChoice(InstalledPrinterNames());
    for (const std::string& name : choice.names) cboPrinter.AddItem(name);
    // A negative choice means there is no printer to preselect, and the box is left as it is. The
    // names have to be added first, since the index refers to them.
    if (choice.selected >= 0) cboPrinter.SetListIndex(choice.selected);
}

// ---- The logo list ----------------------------------------------------------------------------

bool frmFlarix::ListHasEntries() const
{
    return ListView(0).ItemCount() > 0;
}

void frmFlarix::RefreshFileList()
{
    mclsFiles->xDisplay(ListView(0).m_hWnd);
    // As a list view filled anew does, the first row is the selected one.
    if (ListView(0).ItemCount() > 0) ListView(0).SelectItem(1);

    const bool entries = ListHasEntries();
    optImageMode.ForEach([entries](int, CVbOptionButton& option) { option.SetEnabled(entries); });
    Slider1.SetEnabled(entries);
    cmdPrint.SetEnabled(entries);
    cmdUpload.SetEnabled(entries);
    cmdPreview.SetEnabled(entries);
    Check1.SetEnabled(entries);
    if (!entries) {
        imgLogo.ClearPicture();
        imgLogo1.ClearPicture();
    }

    lblFiles(0).SetCaption("Logo files : " + std::to_string(mclsFiles->xCount()) + " / 255");
    // The total is rounded to whole KBytes with halves going to the even number: 1536 bytes are
    // 1.5 and show as 2, 2560 bytes are 2.5 and also show as 2, and 512 bytes show as 0.
    lblSize(0).SetCaption("Logo size totoal : " +
                          std::to_string(DivideRoundHalfEven(mclsFiles->xGetSizeTotal(), 1024)) + " / 250 KBytes");
}

void frmFlarix::cmdSearch_Click()
{
    // Checked before the dialog opens, so no file is chosen in vain: with 254 entries one more can
    // be added, with 255 none.
    if (mclsFiles->xCount() >= 255) {
        MsgBox("Don't read files any more.", MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
        return;
    }
    // From here on a failure ends the handling without a message.
    OpenFileChoice choice;
    if (!ShowOpenFileDialog(m_hWnd, ProgramFolder(), kBitmapFilter, choice) || choice.fullPath.empty()) return;

    int32_t info = 0, height = 0, width = 0;
    if (!m_flarix.GetBitmapInfo(choice.fullPath, info, height, width)) return;
    // Takes width before height, while GetBitmapInfo and xAdd take height first. All are plain
    // integers, so a swapped pair would compile without complaint.
    if (!ListToolTakesBitmap(width, height)) {
        MsgBox("Out of range bitmap file.", MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
        return;
    }
    // The size recorded is what the image takes in the printer's NV memory, worked out from its
    // dots, not the length of the .bmp file.
    const int32_t size = (int32_t)flarix::NvImageBytes(width, height);

    // Tested before xAdd, while the list is still empty: the first file added becomes row 1, the
    // row RefreshFileList then selects.
    if (ListView(0).ItemCount() == 0) glngSelectedIndex = 1;
    mclsFiles->xAdd(choice.fullPath, choice.fileTitle, size, height, width);
    RefreshFileList();
}

void frmFlarix::cmdRemove_Click()
{
    if (!ListHasEntries()) return;
    if (MsgBox("Do you want to remove all of the selection?", MB_YESNO, gstrAppTitle) != IDYES) return;
    mclsFiles->xRemove(ListView(0).SelectedIndex());
    RefreshFileList();
}

void frmFlarix::cmdReset_Click()
{
    mclsFiles->xReset();
    RefreshFileList();
}

// ---- The preview ------------------------------------------------------------------------------

void frmFlarix::SizeToEntry(CVbImage& image, int32_t index)
{
    // Uses the dimensions stored in the list, not those of the loaded picture. The converted image
    // is therefore drawn at the original's size too, and the two can be compared directly.
    image.Move({0, 0, DotsToTwips(mclsFiles->xGetWidth(index)), DotsToTwips(mclsFiles->xGetHeight(index))});
}

void frmFlarix::ShowSourceBitmap(int32_t index)
{
    imgLogo.SetStretch(true);
    imgLogo.LoadPicture(mclsFiles->xGetFileName(index));  // a vanished file leaves it empty
    SizeToEntry(imgLogo, index);
    lblHeight.SetCaption("Height : " + std::to_string(mclsFiles->xGetHeight(index)));
    lblWidth.SetCaption("Width : " + std::to_string(mclsFiles->xGetWidth(index)));
}

void frmFlarix::ConvertSelectedItem()
{
    const int32_t index = ListView(0).SelectedIndex();
    const std::string source = mclsFiles->xGetFileName(index);
    // The control gets mstrImageFile by reference and the result then replaces it, so source keeps
    // the original name for the failure handling below.
    mstrImageFile = source;
    std::string converted;
    const bool called = m_flarix.ConvertImageNoRotation(mstrImageFile, (int16_t)mlngHalftone, (int16_t)mlngBright,
                                                        (int16_t)mlngRollPaper, converted);
    // After a failed call the name is emptied, so the load below cannot pick up the source bitmap
    // and show it as the printed image.
    mstrImageFile = called ? converted : std::string();
    imgLogo1.SetStretch(true);
    const bool shown = imgLogo1.LoadPicture(mstrImageFile);
    SizeToEntry(imgLogo1, index);
    // Covers both ways to fail: the control did not take the call, or it returned a path whose
    // picture cannot be loaded.
    if (!shown) {
        // No printed picture of another file or setting stays on show as if it were this one; the
        // original stays only while its bitmap reads by the conversion's rule (a file too large
        // to convert with these settings), never beside a box that says it cannot be read.
        mstrImageFile.clear();
        // The source is read again to find out why the conversion failed. The message gets the
        // settings as well, because whether a bitmap is too large depends on them.
        const ListedBitmap bitmap = ReadBitmapFile(source);
        if (bitmap.read.fault != flarix::BitmapFault::None) imgLogo.ClearPicture();
        if (!m_quietConversion)
            MsgBox(CannotConvertMessage(bitmap, LogoTool::ListTool,
                                        {mlngHalftone, mlngBright, mlngRollPaper, flarix::kRotate0}),
                   MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
    }
}

void frmFlarix::ListView_ItemClick(int index)
{
    // ConvertSelectedItem reads the row from the list view rather than from a parameter, so the
    // selection has to be set before it runs.
    ListView(0).SelectItem(index);
    // Must come before the conversion, which clears imgLogo when the file cannot be read; in the
    // opposite order the original would be loaded again after that.
    ShowSourceBitmap(index);
    ConvertSelectedItem();
    glngSelectedIndex = index;
    gstrPrintedImagePath = mstrImageFile;
}

void frmFlarix::optImageMode_Click(int index)
{
    // With no entries the click is ignored altogether, and mlngHalftone keeps its value.
    if (!ListHasEntries()) return;
    mlngHalftone = index;
    optImageMode(index).SetValue(true);
    ConvertSelectedItem();
}

void frmFlarix::Slider1_MouseDown()
{
    mlngBright = BrightnessFromSlider(Slider1.Value());
    // Kept disabled until the conversion, and the message box it may show, are over, so that a
    // further click on the slider cannot start another one in the middle.
    Slider1.SetEnabled(false);
    if (ListHasEntries()) ConvertSelectedItem();
    Slider1.SetEnabled(true);
}

void frmFlarix::Check1_Click()
{
    // Only 1 counts as ticked; any other value of the box means normal width.
    mlngRollPaper = Check1.Value() == 1 ? 1 : 0;
    if (ListHasEntries()) ConvertSelectedItem();
}

void frmFlarix::SSTab_Click()
{
    if (ListHasEntries()) {
        imgLogo.SetVisible(true);
    } else {
        imgLogo.SetVisible(false);
        lblHeight.SetCaption("Height : ");
        lblWidth.SetCaption("Width : ");
    }
}

void frmFlarix::cmdPreview_Click()
{
    frmPreview::Instance().Show(ListView(0));
}

// ---- Upload, printout, erase ------------------------------------------------------------------

void frmFlarix::ReportStatus(Operation operation, int32_t status)
{
    const StatusReport& report = kStatusReports[(int)operation];
    if (flarix::IsCommunicationError(status)) {
        // The number follows the title with no space: for a status of -1, "Version 2.30" becomes
        // "Version 2.30-1".
        const std::string title = report.titleWithStatus ? gstrAppTitle + std::to_string(status) : gstrAppTitle;
        MsgBox(kCommunicationError, MB_OK | MB_ICONEXCLAMATION, title);
    } else if (status == flarix::kStatusSuccess) {
        // Sleeps on the window's own thread, so the form does not respond meanwhile. It adds to
        // the pause in cmdUpload_Click: the message comes 500 + 5000 ms after a one-file upload
        // returns, and 2000 + 5000 ms after a longer one.
        if (report.successPauseMs) ::Sleep(report.successPauseMs);
        std::string text = report.success;
        if (report.resetLine) text += std::string("\r\n") + kAfterReset;
        MsgBox(text, MB_OK | MB_ICONINFORMATION, gstrAppTitle);
    } else {
        RefusalContext context;
        context.tool = LogoTool::ListTool;
        context.settings = {mlngHalftone, mlngBright, mlngRollPaper, flarix::kRotate0};
        // The bitmaps as the upload reads them now: the list's own sizes may be stale.
        if (operation == Operation::Upload && RefusalNamesBitmap(status))
            context.bitmaps = ReadListedBitmapFiles(mstrUploadList);
        // An empty text means there is nothing to say about this status, and the operation then
        // ends without a message.
        const std::string refusal = RefusalMessage(status, context);
        if (!refusal.empty()) MsgBox(refusal, MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
    }
}

void frmFlarix::cmdUpload_Click()
{
    const int32_t count = mclsFiles->xCount();
    if (count == 0) return;
    if (MsgBox("Logo file is written in the NV image area of the device. Continue it?", MB_YESNO, gstrAppTitle) !=
        IDYES)
        return;
    // Set anew for every call, because it goes by reference and the control may have written to it
    // last time.
    mlngPort = 0;
    mstrPrinterName = cboPrinter.Text();
    // Kept in a member because ReportStatus reads the same list again if the device refuses a
    // bitmap.
    mstrUploadList = mclsFiles->xGetUploadFileName();

    bool called;
    if (count == 1) {
        called = m_flarix.UploadNvImageList(mlngPort, mstrPrinterName, mstrUploadList, mlngHalftone, mlngBright,
                                            mlngRollPaper, mlngResult);
        ::Sleep(500);
    } else {
        frmProgress& progress = frmProgress::Instance();
        progress.Show();
        // The maximum and the start value have to be set before ProBarShow; here the bar is scaled
        // to the number of files.
        progress.mlngMax = count;
        progress.mlngValue = 0;
        progress.ProBarShow();
        called = m_flarix.UploadNvImageList(mlngPort, mstrPrinterName, mstrUploadList, mlngHalftone, mlngBright,
                                            mlngRollPaper, mlngResult);
        ::Sleep(2000);
        // Closed before the result is reported, so the progress window does not stay up beside the
        // message box.
        progress.Unload();
    }
    mlngResult = StatusOfCall(called, mlngResult);
    ReportStatus(Operation::Upload, mlngResult);
}

int32_t frmFlarix::SelectedPrintSize() const
{
    // Tests sizes 0 to 2 only; 3 is the answer both for the last option and for the case that none
    // is set.
    for (int i = 0; i <= 2; ++i)
        if (optMode(i).Value()) return i;
    return 3;
}

void frmFlarix::RefuseRange(const char* message)
{
    MsgBox(message, MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
    // Done after the box has closed, since closing it gives the focus back to the control that had
    // it before.
    txtRange.SetFocus();
}

void frmFlarix::cmdPrint_Click()
{
    const logolist::PrintoutRequest request = logolist::ReadPrintoutRange(optRange(1).Value(), txtRange.Text());
    if (request.outcome == logolist::PrintoutRequest::AskForNumber) {
        RefuseRange("Input the number of the NVImage");
        return;
    }
    if (request.outcome == logolist::PrintoutRequest::TypeMismatch) {
        RefuseRange("Type mismatch");
        return;
    }
    mlngPort = 0;
    mstrPrinterName = cboPrinter.Text();
    mlngPrintSize = SelectedPrintSize();

    int32_t status = 0;
    bool called;
    // A single number such as 3 prints without a progress window. Number 0 stands for all images
    // and takes the longer way below, as does a range.
    if (request.kind == logolist::PrintoutRequest::Single && request.first != 0) {
        mlngImageNumber = request.first;
        called = m_flarix.NvImagePrint(mlngPort, mstrPrinterName, mlngImageNumber, mlngPrintSize, status);
    } else {
        frmProgress& progress = frmProgress::Instance();
        progress.Show();
        // Fixed at 255 for a range too, however short it is; no count of stored images is asked
        // for here.
        progress.mlngMax = 255;
        progress.mlngValue = 0;
        progress.ProBarShow();
        if (request.kind == logolist::PrintoutRequest::Single) {
            mlngImageNumber = 0;
            called = m_flarix.NvImagePrint(mlngPort, mstrPrinterName, mlngImageNumber, mlngPrintSize, status);
        } else {
            // Copies are needed because the call takes both numbers by reference and request is
            // const.
            int32_t first = request.first, last = request.last;
            called = m_flarix.NvImagePrintRange(mlngPort, mstrPrinterName, first, mlngPrintSize, last, status);
        }
        progress.Unload();
    }
    ReportStatus(Operation::Printout, StatusOfCall(called, status));
}

void frmFlarix::Cmd_Erase_Click()
{
    mstrPrinterName = cboPrinter.Text();
    if (MsgBox("NV image all Delete. Continue it?", MB_YESNO, "Delete") != IDYES) return;
    // Also fills mlngImageNumber, where 0 means all images. An erase has no first-to-last form, so
    // one number is all it needs.
    if (!logolist::EraseImageNumber(optRange(1).Value(), txtRange.Text(), mlngImageNumber)) {
        RefuseRange("Type mismatch");  // a number past the 32-bit range: nothing is sent
        return;
    }
    mlngPrintSize = SelectedPrintSize();
    int32_t status = 0;
    // No port is passed: the erase command takes that place in the argument list, so mlngPort is
    // not set in this handler.
    const bool called = m_flarix.NvImageErase(mstrPrinterName, mlngImageNumber, mlngPrintSize, status);
    ReportStatus(Operation::Erase, StatusOfCall(called, status));
}
