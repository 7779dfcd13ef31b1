// Control ids of the image maker's windows and of the preview and progress windows that both logo
// tools share: stable, so that tests and accessibility tools find each control. Arrays take
// consecutive ids from their base: the id of member Index is base + Index.
#pragma once

// Resources. Both logo tools give their window icon this id.
#define IDI_LOGO_TOOL 101
// The five receipt sample pictures of the image maker.
#define IDB_SAMPLE_TOP_LOGO 201
#define IDB_SAMPLE_BOTTOM_LOGO 202
#define IDB_SAMPLE_WATERMARK 203
#define IDB_SAMPLE_LEFT_MSG 204
#define IDB_SAMPLE_RIGHT_MSG 205

// frmPreview.
#define IDC_PREVIEW_EXIT 3001
#define IDC_PREVIEW_PICTURE3 3002
#define IDC_PREVIEW_IMGLOGO2 3003

// frmProgress.
#define IDC_PROGRESS_PROBAR 3101

// frmNVUpload: on the window.
#define IDC_SSTAB1 1001
#define IDC_CMDCLOSE 1002

// frmNVUpload: tab "Preview".
#define IDC_FRAME8_0 1100
#define IDC_LISTVIEW_1 1101
#define IDC_CMDREMOVE_0 1102
#define IDC_CMDRESET_0 1103
#define IDC_FRAME10 1104
#define IDC_CMDSEARCH 1105
#define IDC_FRAME11 1106
#define IDC_CMDRESIZE 1107
#define IDC_FRAME12 1108
#define IDC_CMDMODIFYCOLOR 1109
#define IDC_FRAME13 1110
#define IDC_CMDSAVEOPTION 1111
#define IDC_CMDPREVIEW 1112
#define IDC_LABEL16 1113
#define IDC_PICTURE1 1114
#define IDC_IMGLOGO 1115
#define IDC_LABEL15 1116
#define IDC_PICTURE2 1117
#define IDC_IMGLOGO1 1118
#define IDC_CHECK1 1119
#define IDC_FRAME1_6 1120
#define IDC_LBLHEIGHT 1121
#define IDC_LBLWIDTH 1122
#define IDC_FRAME5 1123
#define IDC_SLIDER1 1124
#define IDC_LABEL10 1125
#define IDC_LABEL9 1126
#define IDC_FRAME6 1127
#define IDC_OPTIMAGEMODE 1130  // + 0..2
#define IDC_OPTCOLORMODE 1140  // + 0..3

// frmNVUpload: tab "Image Upload to printer".
#define IDC_LABEL1_0 1200
#define IDC_CBOPRINTER 1201
#define IDC_FRAME1_3 1202
#define IDC_LABEL7 1203
#define IDC_FRAME1_12 1204
#define IDC_CMDPRINT 1205
#define IDC_CMDPRINTSAVE 1206
#define IDC_FRAME1_2 1207
#define IDC_FRAME9 1208
#define IDC_PICTURE3 1209
#define IDC_IMGTOPLOGO 1210
#define IDC_IMGWATERMARK 1211
#define IDC_IMGLEFTMSG 1212
#define IDC_IMGRIGHTMSG 1213
#define IDC_IMGBOTTOMLOGO 1214
#define IDC_FRAME1_4 1215
#define IDC_LBLCOPYRIGHT 1216  // + 0..1
#define IDC_CHKPRINTERSET 1220  // + 0..3
#define IDC_CMDUPLOAD 1230      // + 0..3
#define IDC_OPTPOSITION 1240    // + 0..2
