// frmNVUpload: layout, loading, the list, the conversion preview, the uploads and the options.
#include "frm_nv_upload.h"
#include "bitmap_info_call.h"
#include "core/device_status.h"
#include "core/nv_limits.h"
#include "device_status_messages.h"
#include "flarix_host.h"
#include "frm_preview.h"
#include "frm_progress.h"
#include "listed_bitmap_files.h"
#include "logo_bitmap_range.h"
#include "preview_box_text.h"
#include "logo_list_file.h"
#include "logo_list_unload.h"
#include "mod_nv_upload.h"
#include "msgbox.h"
#include "open_file_dialog.h"
#include "printer_list.h"
#include "tessle_ids.h"
#include "vb_round.h"

namespace {
// CreateFlarixOrSay gets this constant directly, because it runs in OnLoad before gstrAppTitle is
// set from it.
constexpr char kAppTitle[] = "ORVEN Tessle Utility Version 1.30";
constexpr char kListFileName[] = "\\TessleFiles.ini";
constexpr char kCommunicationError[] = "Communication error. Can not be transmitted.";

// What differs between the four uploads; Upload reads one row and otherwise runs the same steps
// for each kind.
struct UploadKind {
    const char* question;
    bool everyEntry;   // the margin message takes every listed file
    bool rollPaperOff; // and passes 0 as roll-paper flag, whatever the box shows
};
// The row number is the index of the cmdUpload button and also the image kind sent to the control,
// so the rows, the button captions and the control's kinds must keep the same order.
const UploadKind kUploads[4] = {
    {"Top Logo file is written in the NV image area of the device. Continue it?", false, false},
    {"Bottom Logo file is written in the NV image area of the device. Continue it?", false, false},
    {"WaterMark file is written in the NV image area of the device. Continue it?", false, false},
    {"Margin Message file is written in the NV image area of the device. Continue it?", true, true},
};
}  // namespace

// The form is constructed at the first call and lives until the program ends; every later call
// returns the same object with its fields as they were left.
frmNVUpload& frmNVUpload::Instance()
{
    static frmNVUpload form;
    return form;
}

frmNVUpload::frmNVUpload() : CForm(FormLayout{"frmNVUpload", 14670, 8955, true, IDI_LOGO_TOOL})
{
}

// Each parent is created before its children, since Create takes the parent, and the handlers are
// attached last, when every control they touch exists.
void frmNVUpload::CreateControls()
{
    SSTab1.Create(*this, IDC_SSTAB1, {120, 120, 14295, 8175}, {"Preview", "Image Upload to printer"});
    cmdClose.Create(*this, IDC_CMDCLOSE, "Close", {6060, 8460, 2475, 375});

    // Tab "Preview".
    CContainer& preview = SSTab1.Tab(0);
    Frame8(0).Create(preview, IDC_FRAME8_0, "File List Management", {240, 720, 2895, 5655});
    ListView(1).Create(preview, IDC_LISTVIEW_1, {360, 1080, 2655, 3615});
    cmdRemove(0).Create(preview, IDC_CMDREMOVE_0, "Remove", {480, 4920, 2475, 495});
    cmdReset(0).Create(preview, IDC_CMDRESET_0, "Reset", {480, 5640, 2475, 495});
    // The rows hold references, so the loop creates the form's own members and not copies. Only
    // the caption, the top and the button differ from step to step.
    struct Step {
        CVbFrame& frame;
        UINT frameId;
        const char* caption;
        int top;
        CVbButton& button;
        UINT buttonId;
        const char* buttonCaption;
    } steps[] = {
        {Frame10, IDC_FRAME10, "STEP 1", 720, cmdSearch, IDC_CMDSEARCH, "Add File..."},
        {Frame11, IDC_FRAME11, "STEP 2", 1920, cmdResize, IDC_CMDRESIZE, "Re-Size..."},
        {Frame12, IDC_FRAME12, "STEP 3", 3120, cmdModifyColor, IDC_CMDMODIFYCOLOR, "Modify Colors..."},
        {Frame13, IDC_FRAME13, "STEP 4", 4320, cmdSaveOption, IDC_CMDSAVEOPTION, "Save Options..."},
    };
    for (Step& s : steps) {
        s.frame.Create(preview, s.frameId, s.caption, {3240, s.top, 1815, 855});
        s.button.Create(s.frame, s.buttonId, s.buttonCaption, {120, 240, 1575, 495});
    }
    cmdPreview.Create(preview, IDC_CMDPREVIEW, "Printing Preview", {3240, 5520, 1815, 855});
    Label16.Create(preview, IDC_LABEL16, "Original  Image", {6540, 480, 2055, 255});
    Picture1.Create(preview, IDC_PICTURE1, {5280, 840, 3975, 5535});
    // Created without a size: ShowSourceImage gives it one from the listed bitmap, as
    // ConvertSelectedItem does for imgLogo1.
    imgLogo.Create(Picture1, IDC_IMGLOGO, {0, 0, 0, 0});
    Label15.Create(preview, IDC_LABEL15, "Printed  Image", {11100, 480, 2175, 255});
    Picture2.Create(preview, IDC_PICTURE2, {9420, 840, 4695, 5535});
    imgLogo1.Create(Picture2, IDC_IMGLOGO1, {0, 0, 0, 0});
    Check1.Create(preview, IDC_CHECK1, "Save as Roll paper width (80mm)", {5280, 6480, 3855, 225});
    Frame1(6).Create(preview, IDC_FRAME1_6, "", {5280, 6840, 3975, 1095});
    lblHeight.Create(Frame1(6), IDC_LBLHEIGHT, "Height : ", {180, 300, 3600, 255});
    lblWidth.Create(Frame1(6), IDC_LBLWIDTH, "Width : ", {180, 660, 3600, 255});
    Frame5.Create(preview, IDC_FRAME5, "HalfTone", {9420, 6480, 4695, 1455});
    const char* halftones[3] = {"Indexed Order", "Error Diffusion", "Threshold"};
    const int halftoneLeft[3] = {120, 1800, 3360}, halftoneWidth[3] = {1560, 1560, 1215};
    // The index i doubles as the halftone value sent to the control, and the ids run on from
    // IDC_OPTIMAGEMODE, so reordering the captions alone would label the wrong method.
    for (int i = 0; i < 3; ++i)
        optImageMode(i).Create(Frame5, IDC_OPTIMAGEMODE + i, halftones[i], {halftoneLeft[i], 420, halftoneWidth[i], 255});
    Slider1.Create(Frame5, IDC_SLIDER1, {720, 720, 3255, 615}, 0, 10);
    Label10.Create(Frame5, IDC_LABEL10, "Bright ", {120, 900, 585, 255}, CVbLabel::kRight);
    Label9.Create(Frame5, IDC_LABEL9, "Dark", {3960, 900, 600, 255});
    Frame6.Create(preview, IDC_FRAME6, "Rotation", {240, 6480, 4815, 1455});
    const char* rotations[4] = {"Rotation 0", "Rotation 90", "Rotation 180", "Rotation 270"};
    const POINT rotationAt[4] = {{720, 6840}, {3000, 6840}, {720, 7320}, {3000, 7320}};
    // These buttons are children of the tab, not of Frame6, so their places are tab coordinates:
    // button 0 at 720, 6840 lies inside the frame that starts at 240, 6480. The index is the
    // rotation value, in quarter turns.
    for (int i = 0; i < 4; ++i)
        optColorMode(i).Create(preview, IDC_OPTCOLORMODE + i, rotations[i],
                               {rotationAt[i].x, rotationAt[i].y, 1800, 255});

    // Tab "Image Upload to printer".
    CContainer& upload = SSTab1.Tab(1);
    Label1(0).Create(upload, IDC_LABEL1_0, "Printer Driver Name : ", {720, 720, 0, 255}, CVbLabel::kRight, true);
    cboPrinter.Create(upload, IDC_CBOPRINTER, {2970, 660, 3015, 345});
    Frame1(3).Create(upload, IDC_FRAME1_3, "Enable Printer Options in Printer", {480, 1380, 4215, 4155});
    Label7.Create(Frame1(3), IDC_LABEL7, "Printer Options  Setting : ", {360, 360, 3000, 255});
    Frame1(12).Create(Frame1(3), IDC_FRAME1_12, "", {480, 840, 2400, 255}, false);
    // Box 0 sits two frames deep while boxes 1 to 3 sit on the tab itself. The places still line
    // up: 480 + 480 + 240 gives the left 1200 of the others, and 1380 + 840 + 0 gives the top
    // 2220, above 2640. Moving either frame moves only box 0.
    chkPrinterSet(0).Create(Frame1(12), IDC_CHKPRINTERSET + 0, "Top Logo", {240, 0, 2000, 255});
    const char* options[3] = {"Bottom Logo", "WaterMark", "Margin Message"};
    const int optionTop[3] = {2640, 3060, 3460};
    for (int i = 1; i < 4; ++i)
        chkPrinterSet(i).Create(upload, IDC_CHKPRINTERSET + i, options[i - 1], {1200, optionTop[i - 1], 2000, 255});
    cmdPrint.Create(Frame1(3), IDC_CMDPRINT, "Print Current options", {360, 2580, 3375, 600});
    cmdPrintSave.Create(Frame1(3), IDC_CMDPRINTSAVE, "Save options to printer", {360, 3300, 3375, 600});
    Frame1(2).Create(upload, IDC_FRAME1_2, "Logo, Watermark and Margin Message Upload", {4800, 1380, 4215, 5775});
    const char* uploads[4] = {"Upload to Top Logo", "Upload to Bottom Logo", "Upload to WaterMark",
                              "Upload to Margin Message"};
    // The tops are 600, 1440, 2280 and 3120. The last button ends at 3735 in its frame, which is
    // 5115 on the tab, just above Frame9 at 5280.
    for (int i = 0; i < 4; ++i)
        cmdUpload(i).Create(Frame1(2), IDC_CMDUPLOAD + i, uploads[i], {240, 600 + 840 * i, 3675, 615});
    Frame9.Create(upload, IDC_FRAME9, "Margin Printing Order", {5280, 5280, 3255, 1575});
    const char* orders[3] = {"Bi-Side", "L-First", "R-First"};
    for (int i = 0; i < 3; ++i)
        optPosition(i).Create(Frame9, IDC_OPTPOSITION + i, orders[i], {120, 360 + 360 * i, 1500, 255});
    Picture3.Create(upload, IDC_PICTURE3, {9240, 840, 4575, 7095}, RGB(255, 255, 255));
    struct Sample {
        CVbImage& image;
        UINT id, bitmap;
        int left, top;
    } samples[] = {
        {imgTopLogo, IDC_IMGTOPLOGO, IDB_SAMPLE_TOP_LOGO, 0, 0},
        {imgWaterMark, IDC_IMGWATERMARK, IDB_SAMPLE_WATERMARK, 960, 1800},
        {imgLeftMsg, IDC_IMGLEFTMSG, IDB_SAMPLE_LEFT_MSG, 0, 1920},
        {imgRightMsg, IDC_IMGRIGHTMSG, IDB_SAMPLE_RIGHT_MSG, 3960, 1920},
        {imgBottomLogo, IDC_IMGBOTTOMLOGO, IDB_SAMPLE_BOTTOM_LOGO, -120, 5520},
    };
    // The sample pictures stand for the printer options on a receipt; OnLoad hides them all, and
    // chkPrinterSet_Click then shows each one with its box.
    for (Sample& s : samples) {
        s.image.Create(Picture3, s.id, {s.left, s.top, 0, 0});
        s.image.SetStretch(false);
        s.image.LoadPictureResource(s.bitmap);
    }
    Frame1(4).Create(upload, IDC_FRAME1_4, "About", {480, 5640, 4215, 1520});
    // Shown by OnLoad only once the control has been created.
    Frame1(4).SetVisible(false);
    HFONT small = MakeFont("Arial", 8.25);
    lblCopyright(1).Create(Frame1(4), IDC_LBLCOPYRIGHT + 1, "ORVEN Logo Utility Version 1.30", {180, 450, 3900, 255});
    lblCopyright(0).Create(Frame1(4), IDC_LBLCOPYRIGHT + 0, "Copyright (C) ORVEN. All rights reserved.",
                           {180, 840, 3900, 255});
    lblCopyright(1).SetFont(small, FALSE);
    lblCopyright(0).SetFont(small, FALSE);

    // Handlers.
    cmdClose.Click = [this] { Unload(); };
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    // Control arrays pass the index of the member clicked. Remove and Reset have a single member
    // here, so their handlers ignore it.
    cmdRemove.OnClick([this](int i) { cmdRemove_Click(i); });
    cmdReset.OnClick([this](int i) { cmdReset_Click(i); });
    cboPrinter.Click = [this] { cboPrinter_Click(); };
    ListView(1).ItemClick = [this](int item) { ListView_ItemClick(item); };
    Check1.Click = [this] { Check1_Click(); };
    optColorMode.OnClick([this](int i) { optColorMode_Click(i); });
    optImageMode.OnClick([this](int i) { optImageMode_Click(i); });
    Slider1.MouseDown = [this] { Slider1_MouseDown(); };
    cmdPreview.Click = [this] { cmdPreview_Click(); };
    cmdUpload.OnClick([this](int i) { cmdUpload_Click(i); });
    chkPrinterSet.OnClick([this](int i) { chkPrinterSet_Click(i); });
    optPosition.OnClick([this](int i) { optPosition_Click(i); });
    cmdPrintSave.Click = [this] { cmdPrintSave_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
}

// ---- Loading and unloading -------------------------------------------------------------------

void frmNVUpload::OnLoad()
{
    // The control is created with the window; without it the tool can do nothing.
    if (!CreateFlarixOrSay(Flarix, m_hWnd, kAppTitle)) {
        // Unload does not leave this function, so the return is needed: the steps below would
        // otherwise go on to call a control that was not created.
        Unload();
        return;
    }
    // 1.
    FillPrinterList();
    // 2.
    gstrAppTitle = kAppTitle;
    Frame1(4).SetVisible(true);
    // 3.
    CenterOnScreen();
    SetCaption(gstrAppTitle);
    imgLogo.Move({0, 0, imgLogo.Place().width, imgLogo.Place().height});
    // 4.
    mclsFiles = std::make_unique<clsFiles>(kListFileName);
    // 5.
    ListView(1).AddColumn("No", 450);
    // The columns have to exist before RefreshFileList fills the rows in step 6.
    ListView(1).AddColumn("Name", 2600);
    ListView(1).AddColumn("Size", 1100, true);
    // 6.
    RefreshFileList();
    // 7. Each selection runs its Click; the first preview (13) shows any failure once.
    m_quietConversion = true;
    // With rows in the list, this Click and the next each convert the first bitmap. Without the
    // quiet flag, one unreadable file would bring up three boxes: two here and one in step 13.
    optImageMode(0).SetValue(true);
    optColorMode(0).SetValue(true);
    // Must be off again before step 13, or the first failure and all later ones would go
    // unreported.
    m_quietConversion = false;
    // 8.
    const bool rows = HasRows();
    // With no file listed there is nothing to convert, so the settings stay disabled until
    // RefreshFileList finds rows.
    if (!rows) {
        optImageMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(false); });
        Slider1.SetEnabled(false);
        optColorMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(false); });
        optPosition.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(false); });
    } else {
        optImageMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
        Slider1.SetEnabled(true);
        mlngHalftone = 0;
        mlngRotation = 0;
        mlngMarginOrder = 1;
        optColorMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
        optPosition.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
    }
    // Its Click has no check for rows, so mlngMarginOrder becomes 1 for an empty list too.
    // cmdSearch_Click relies on this when it turns the order back into an index.
    optPosition(0).SetValue(true);
    // 9.
    cmdUpload.ForEach([rows](int, CVbButton& b) { b.SetEnabled(rows); });
    cmdRemove(0).SetEnabled(rows);
    cmdSearch.SetEnabled(true);
    // 10.
    mlngBright = 5;
    // The slider has only a MouseDown handler, so setting its value does not update mlngBright;
    // both are set here, before step 13 converts with them.
    Slider1.SetValue(5);
    // 11.
    for (CVbImage* image : {&imgTopLogo, &imgBottomLogo, &imgWaterMark, &imgLeftMsg, &imgRightMsg})
        image->SetVisible(false);
    chkPrinterSet.ForEach([](int, CVbCheckBox& c) { c.SetEnabled(true); });
    cmdResize.SetEnabled(false);
    cmdModifyColor.SetEnabled(false);
    cmdSaveOption.SetEnabled(false);
    // 12.
    mlngTopLogo = mlngBottomLogo = mlngWaterMark = mlngMarginMsg = mlngRollPaper = 0;
    Check1.SetValue(0);
    // 13.
    if (HasRows()) {
        // Rows count from 1; 0 means that no file is selected.
        glngSelectedIndex = 1;
        // The original is shown before the conversion, because ConvertSelectedItem clears it again
        // when the bitmap cannot be read. In the other order an unreadable file's picture could
        // stay on show.
        ShowSourceImage(1);
        ConvertSelectedItem();
        // Copied after the conversion, so it holds the new picture's path, or is empty if the
        // conversion failed.
        gstrPrintedImagePath = mstrImageFile;
        cmdPreview.SetEnabled(true);
    } else {
        glngSelectedIndex = 0;
        cmdPreview.SetEnabled(false);
    }
}

void frmNVUpload::OnUnload()
{
    // When OnLoad gave up for lack of the control, this runs before step 4 has created the list.
    SaveLogoListAtUnload(mclsFiles, m_hWnd, gstrAppTitle);
    Flarix.Release();
}

// The names are added before the selection is set, because choice.selected is an index into them.
// A negative index leaves the box without a selection.
void frmNVUpload::FillPrinterList()
{
    const std::vector<std::string> installed = InstalledPrinterNames();
    const PrinterChoice choice = ChoosePrinters(FamilyPrintersByName(installed), installed);
    for (const std::string& name : choice.names) cboPrinter.AddItem(name);
    if (choice.selected >= 0) cboPrinter.SetListIndex(choice.selected);
}

void frmNVUpload::cboPrinter_Click()
{
    // The first entry turns the flag on and the second turns it off; any other index, including
    // none, leaves it as the last choice set it.
    switch (cboPrinter.ListIndex()) {
    case 0:
        mblnEraseEnabled = true;
        break;
    case 1:
        mblnEraseEnabled = false;
        break;
    default:
        break;
    }
}

// ---- The list --------------------------------------------------------------------------------

int32_t frmNVUpload::SelectedRow()
{
    // Without a selection this falls back to row 1, even when the list is empty, so callers must
    // check for rows before they use the result.
    const int i = ListView(1).SelectedIndex();
    return i > 0 ? i : 1;
}

// Has to follow every change to mclsFiles: it refills the list view and then brings the controls
// into line with whether rows are left. Since it selects row 1, SelectedRow returns 1 afterwards,
// whatever was selected before.
void frmNVUpload::RefreshFileList()
{
    mclsFiles->xDisplay(ListView(1));
    ListView(1).SelectItem(1);  // the list's first row is its selected item, as after every fill
    const bool rows = HasRows();
    for (CVbControl* c : std::initializer_list<CVbControl*>{&cmdRemove(0), &cmdReset(0), &cmdPreview, &Check1})
        c->SetEnabled(rows);
    cmdUpload.ForEach([rows](int, CVbButton& b) { b.SetEnabled(rows); });
    optPosition.ForEach([rows](int, CVbOptionButton& o) { o.SetEnabled(rows); });
    // These are only switched on here. If the list becomes empty they keep their state, and their
    // handlers convert nothing without rows.
    if (rows) {
        optImageMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
        Slider1.SetEnabled(true);
        optColorMode.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
    } else {
        // The files these pictures came from are no longer listed.
        imgLogo.ClearPicture();
        imgLogo1.ClearPicture();
    }
    mstrFilesLabel = "Logo files : " + std::to_string(mclsFiles->xCount()) + " / 255";
    // Halves go to the even number: a total of 2560 bytes is 2.5 and shows as 2, while 3584 bytes
    // is 3.5 and shows as 4. The limits in both labels are plain text; the entry count is checked
    // in cmdSearch_Click.
    mstrSizeLabel = "Logo size totoal : " + std::to_string(DivideRoundHalfEven(mclsFiles->xGetSizeTotal(), 1024)) +
                    " / 250 KBytes";
}

void frmNVUpload::cmdSearch_Click()
{
    // 1.
    if (mclsFiles->xCount() >= kMaxLogoListEntries) {
        // The test is "at least", so a list holding exactly kMaxLogoListEntries files takes no
        // more.
        MsgBox("Don't read files any more.", MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
        return;
    }
    // 2.-7. Any failure ends the add silently; step 8 runs in every case.
    [this] {
        // The returns below leave only the lambda, which is how step 8 still runs after a
        // cancelled dialog or a rejected file.
        OpenFileChoice choice;
        if (!ShowOpenFileDialog(m_hWnd, ProgramFolder(), "Logo File (*.bmp)|*.bmp", choice)) return;
        int32_t info = 0, height = 0, width = 0;
        // Height comes before width here and in xAdd, but width comes first in
        // ImageMakerTakesBitmap and NvImageBytes. All are int32_t, so the compiler would not
        // notice a swap.
        if (!CallGetBitmapInfo(Flarix, choice.fullPath, info, height, width)) return;
        if (!ImageMakerTakesBitmap(width, height)) {
            MsgBox("Out of range bitmap file.", MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
            return;
        }
        // The listed size is the space the image takes in NV memory, worked out from its
        // dimensions, not the size of the file. The range check comes first, so only accepted
        // dimensions reach this calculation and the cast.
        const int32_t size = (int32_t)flarix::NvImageBytes(width, height);
        // Asked before the file is added, because afterwards the list is no longer empty and the
        // first entry could not be told from a later one.
        if (!HasRows()) glngSelectedIndex = 1;
        mclsFiles->xAdd(choice.fullPath, choice.fileTitle, size, height, width);
        RefreshFileList();
    }();
    // 8.
    optPosition.ForEach([](int, CVbOptionButton& o) { o.SetEnabled(true); });
    // Turns the order 1 to 3 back into the index 0 to 2: order 2 selects button 1, whose Click
    // stores 2 again. An order of 0 would give index -1, so mlngMarginOrder must never be below 1
    // here.
    optPosition(mlngMarginOrder - 1).SetValue(true);
}

void frmNVUpload::cmdRemove_Click(int)
{
    if (!HasRows()) return;
    // Any answer but Yes, including closing the box, leaves the list alone.
    if (MsgBox("Do you want to remove all of the selection?", MB_YESNO, gstrAppTitle) != IDYES) return;
    // The row must be read before RefreshFileList, which moves the selection to row 1.
    mclsFiles->xRemove(SelectedRow());
    RefreshFileList();
    // The flag, the box and the sample picture change together, leaving the state
    // chkPrinterSet_Click would leave for an unticked box. This happens whichever row was removed.
    mlngTopLogo = 0;
    chkPrinterSet(0).SetValue(0);
    imgTopLogo.SetVisible(false);
}

void frmNVUpload::cmdReset_Click(int)
{
    // Unlike Remove, this asks no question and leaves the printer options as they are.
    mclsFiles->xReset();
    RefreshFileList();
}

// ---- Conversion preview ----------------------------------------------------------------------

void frmNVUpload::ShowSourceImage(int32_t index)
{
    imgLogo.SetStretch(true);
    imgLogo.LoadPicture(mclsFiles->xGetFileName(index));  // a vanished file leaves it empty
    // The dimensions are those stored in the list when the file was added, not read from the file
    // again.
    const int32_t h = mclsFiles->xGetHeight(index), w = mclsFiles->xGetWidth(index);
    // One dot is drawn as 10 layout units: a bitmap 384 wide and 200 high becomes 3840 by 2000,
    // which fits the 3975 width of Picture1.
    imgLogo.Move({imgLogo.Place().left, imgLogo.Place().top, w * 10, h * 10});
    lblHeight.SetCaption("Height : " + std::to_string(h));
    lblWidth.SetCaption("Width : " + std::to_string(w));
}

// Converts the selected row with the current halftone, brightness, roll paper and rotation fields,
// and leaves the path of the result in mstrImageFile, or an empty string on failure. Callers set
// the fields and the selection first and make sure the list has rows.
void frmNVUpload::ConvertSelectedItem()
{
    const int32_t i = SelectedRow();
    const std::string source = mclsFiles->xGetFileName(i);
    // The path goes to the control by reference, and the variable is reused for the result, so
    // source keeps the original path for the failure branch.
    mstrImageFile = source;
    std::string converted;
    // The arguments are matched by position: path, halftone, brightness, roll paper, rotation. The
    // four settings are narrowed to 16 bits, which their small ranges allow.
    const HRESULT hr = Flarix.CallBstr(
        kConvertImage,
        {CDispatchArg::BstrRef(mstrImageFile), CDispatchArg::I2((int16_t)mlngHalftone),
         CDispatchArg::I2((int16_t)mlngBright), CDispatchArg::I2((int16_t)mlngRollPaper),
         CDispatchArg::I2((int16_t)mlngRotation)},
        converted);
    // A failed call must not leave the source path here, or the unconverted original would be
    // loaded as the printed picture.
    mstrImageFile = SUCCEEDED(hr) ? converted : std::string();
    imgLogo1.SetStretch(true);
    const bool shown = imgLogo1.LoadPicture(mstrImageFile);
    const int32_t h = mclsFiles->xGetHeight(i), w = mclsFiles->xGetWidth(i);
    // A quarter or three-quarter turn swaps the sides: a bitmap 300 wide and 200 high is shown
    // 2000 wide and 3000 high at rotation 1, and 3000 by 2000 at rotation 2.
    if (mlngRotation == 1 || mlngRotation == 3)
        imgLogo1.Move({0, 0, h * 10, w * 10});
    else
        imgLogo1.Move({0, 0, w * 10, h * 10});
    if (!shown) {
        // No printed picture of another file or setting stays on show as if it were this one; the
        // original stays only while its bitmap reads by the conversion's rule (a file too large
        // to convert with these settings), never beside a box that says it cannot be read.
        mstrImageFile.clear();
        // The file is read afresh, so the message and the decision about the original rest on what
        // is on disk now and not on the listed dimensions.
        const ListedBitmap bitmap = ReadBitmapFile(source);
        if (bitmap.read.fault != flarix::BitmapFault::None) imgLogo.ClearPicture();
        // The quiet flag holds back only the box; the path and the pictures have been dealt with
        // either way.
        if (!m_quietConversion)
            MsgBox(CannotConvertMessage(bitmap, LogoTool::ImageMaker,
                                        {mlngHalftone, mlngBright, mlngRollPaper, mlngRotation}),
                   MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
    }
}

void frmNVUpload::ListView_ItemClick(int item)
{
    // The selection comes first, because ConvertSelectedItem takes its row from SelectedRow and
    // not from the item clicked.
    ListView(1).SelectItem(item);
    ShowSourceImage(item);
    if (HasRows()) ConvertSelectedItem();
    glngSelectedIndex = item;
    gstrPrintedImagePath = mstrImageFile;
}

void frmNVUpload::Check1_Click()
{
    // Stored before the check for rows, so a tick made while the list is empty still counts for
    // the first conversion after a file is added.
    mlngRollPaper = Check1.Value() == 1 ? 1 : 0;
    if (!HasRows()) return;
    ConvertSelectedItem();
}

void frmNVUpload::optColorMode_Click(int index)
{
    // With an empty list this returns before the rotation is stored, so the field keeps its last
    // value.
    if (index < 0 || index > 3 || !HasRows()) return;
    mlngRotation = index;
    optColorMode(index).SetValue(true);
    ConvertSelectedItem();
}

void frmNVUpload::optImageMode_Click(int index)
{
    // The same guard as for rotation, but with three methods, 0 to 2.
    if (index < 0 || index > 2 || !HasRows()) return;
    mlngHalftone = index;
    Slider1.SetEnabled(true);
    optImageMode(index).SetValue(true);
    ConvertSelectedItem();
}

void frmNVUpload::Slider1_MouseDown()
{
    mlngBright = Slider1.Value();
    // The slider is disabled while the conversion runs, so a second press cannot change the
    // brightness midway. It is enabled again whatever the outcome, since ConvertSelectedItem
    // reports a failure itself and returns normally.
    Slider1.SetEnabled(false);
    if (HasRows()) ConvertSelectedItem();
    Slider1.SetEnabled(true);
}

void frmNVUpload::cmdPreview_Click()
{
    frmPreview::Instance().Show(ListView(1));
}

// ---- Uploads and printer options -------------------------------------------------------------

int32_t frmNVUpload::DeviceCall(DISPID id, std::initializer_list<CDispatchArg> args)
{
    int32_t status = 0;
    // A call that fails in IDispatch has no device status of its own. As -1 it counts as a
    // communication error, so callers test a single number and show the usual message.
    if (FAILED(Flarix.CallI4(id, args, status))) status = -1;  // nothing reached the printer
    return status;
}

void frmNVUpload::cmdUpload_Click(int index)
{
    // kUploads has four rows, and Upload indexes it without a check of its own.
    if (index >= 0 && index <= 3) Upload(index);
}

void frmNVUpload::Upload(int32_t kind)
{
    const UploadKind& k = kUploads[kind];
    // 1.-2.
    if (mclsFiles->xCount() == 0) return;
    if (MsgBox(k.question, MB_YESNO, gstrAppTitle) != IDYES) return;
    // 3.-5.
    std::string printerName = cboPrinter.Text();
    // The port is passed by reference, so it is set to 0 again before each call instead of keeping
    // what an earlier one may have left.
    mlngPort = 0;
    // A single file is sent as its path followed by a bar, such as "C:\\logo.bmp|". The string
    // stays in the member because SayRefusal reads the same files again if the device refuses
    // them.
    mstrUploadList = k.everyEntry ? mclsFiles->xGetUploadFileName() : mclsFiles->xGetFileName(SelectedRow()) + "|";
    mlngImageKind = kind;
    // A local value, so a margin message goes out without the roll paper width while the tick box
    // and mlngRollPaper keep the user's setting for the preview and the other uploads.
    const int16_t rollPaper = k.rollPaperOff ? 0 : (int16_t)mlngRollPaper;
    // 6.
    auto call = [&] {
        // Both branches below make this same call. It captures by reference, so it uses the fields
        // as they stand when it runs.
        return DeviceCall(kUploadNvImage,
                          {CDispatchArg::I4Ref(mlngPort), CDispatchArg::BstrRef(printerName),
                           CDispatchArg::BstrRef(mstrUploadList), CDispatchArg::I2((int16_t)mlngHalftone),
                           CDispatchArg::I2((int16_t)mlngBright), CDispatchArg::I2(rollPaper),
                           CDispatchArg::I2((int16_t)mlngRotation), CDispatchArg::I2((int16_t)mlngImageKind),
                           CDispatchArg::I2((int16_t)mlngMarginOrder)});
    };
    // The test counts the listed files, not those being sent: a top logo upload of one file shows
    // the progress window when several are listed.
    if (mclsFiles->xCount() == 1) {
        mlngResult = call();
        ::Sleep(500);
    } else {
        frmProgress& progress = frmProgress::Instance();
        progress.Show();
        // The range and the value are set before ProBarShow and before the call, which holds this
        // function until the control returns.
        progress.mlngMax = mclsFiles->xCount();
        progress.mlngValue = 0;
        progress.ProBarShow();
        mlngResult = call();
        ::Sleep(2000);
        // Closed before any result box, so the progress window is gone when the user reads the
        // outcome.
        progress.Unload();
    }
    // 7.
    if (mlngResult == 0)
        MsgBox("Upload finished, and Writing of bit image completed.\r\nLogo becomes available after the reset of a "
               "device.",
               MB_OK | MB_ICONINFORMATION, gstrAppTitle);
    else if (flarix::IsCommunicationError(mlngResult))
        MsgBox(kCommunicationError, MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
    else
        SayRefusal(mlngResult, kind);
}

void frmNVUpload::chkPrinterSet_Click(int index)
{
    // Pointers to members let one handler serve all four boxes; second is null where an option has
    // only one sample picture.
    struct Option {
        int32_t frmNVUpload::*flag;
        CVbImage frmNVUpload::*first;
        CVbImage frmNVUpload::*second;
    };
    // The rows follow the indexes of chkPrinterSet: top logo, bottom logo, watermark, margin
    // message. The margin message has a left and a right picture, which appear together.
    static const Option kOptions[4] = {
        {&frmNVUpload::mlngTopLogo, &frmNVUpload::imgTopLogo, nullptr},
        {&frmNVUpload::mlngBottomLogo, &frmNVUpload::imgBottomLogo, nullptr},
        {&frmNVUpload::mlngWaterMark, &frmNVUpload::imgWaterMark, nullptr},
        {&frmNVUpload::mlngMarginMsg, &frmNVUpload::imgLeftMsg, &frmNVUpload::imgRightMsg},
    };
    if (index < 0 || index > 3) return;
    const Option& o = kOptions[index];
    const bool on = chkPrinterSet(index).Value() == 1;
    // These flags are what "Save options to printer" sends; ticking a box changes only the form
    // until then.
    this->*o.flag = on ? 1 : 0;
    (this->*o.first).SetVisible(on);
    if (o.second) (this->*o.second).SetVisible(on);
}

void frmNVUpload::optPosition_Click(int index)
{
    // Buttons 0 to 2 stand for the orders 1 to 3 that UploadNvImage takes, so "L-First" at index 1
    // is stored as 2.
    if (index >= 0 && index <= 2) mlngMarginOrder = index + 1;
}

// Shared by the two printer option buttons, which differ in the call made and in the success text.
void frmNVUpload::OptionsCall(DISPID id, const char* success)
{
    std::string printerName = cboPrinter.Text();
    mlngPort = 0;
    frmProgress& progress = frmProgress::Instance();
    progress.Show();
    progress.mlngMax = 255;
    progress.mlngValue = 0;
    progress.ProBarShow();
    int32_t status;
    // Saving sends the four option flags after the printer name, in the order top, bottom,
    // watermark, margin. Any other id is sent as kPrintSample, so a new operation needs its own
    // branch here.
    if (id == kSaveOptions)
        status = DeviceCall(kSaveOptions, {CDispatchArg::I4Ref(mlngPort), CDispatchArg::BstrRef(printerName),
                                           CDispatchArg::I2((int16_t)mlngTopLogo), CDispatchArg::I2((int16_t)mlngBottomLogo),
                                           CDispatchArg::I2((int16_t)mlngWaterMark),
                                           CDispatchArg::I2((int16_t)mlngMarginMsg)});
    else
        status = DeviceCall(kPrintSample, {CDispatchArg::I4Ref(mlngPort), CDispatchArg::BstrRef(printerName)});
    // Reached for every status, because DeviceCall returns a failure as a number; the window never
    // stays open after an error.
    progress.Unload();
    if (status == 0)
        MsgBox(success, MB_OK | MB_ICONINFORMATION, gstrAppTitle);
    else if (flarix::IsCommunicationError(status))
        MsgBox(kCommunicationError, MB_OK | MB_ICONEXCLAMATION, gstrAppTitle + std::to_string(status));
    else
        SayRefusal(status, -1);
}

// uploadKind is a row of kUploads, or -1 for an operation that sends no bitmaps, in which case the
// context keeps its default margin flag and an empty bitmap list.
void frmNVUpload::SayRefusal(int32_t status, int32_t uploadKind)
{
    RefusalContext context;
    context.tool = LogoTool::ImageMaker;
    // Filled by position, in the same order as the conversion call: halftone, brightness, roll
    // paper, rotation.
    context.settings = {mlngHalftone, mlngBright, mlngRollPaper, mlngRotation};
    if (uploadKind >= 0) {
        // Tells the message that the roll paper setting above was not sent, since the tick box may
        // still be on.
        context.marginMessage = kUploads[uploadKind].rollPaperOff;
        // The bitmaps as the upload reads them now: the list's own sizes may be stale.
        if (RefusalNamesBitmap(status)) context.bitmaps = ReadListedBitmapFiles(mstrUploadList);
    }
    const std::string text = RefusalMessage(status, context);
    // An empty text means there is nothing to say for this status, so no blank box appears.
    if (!text.empty()) MsgBox(text, MB_OK | MB_ICONEXCLAMATION, gstrAppTitle);
}

void frmNVUpload::cmdPrintSave_Click()
{
    OptionsCall(kSaveOptions, "Printer's Options Save Success.");
}

void frmNVUpload::cmdPrint_Click()
{
    OptionsCall(kPrintSample, "Sample Printing Success.");
}
