// The class library in one include: application, windows, dialogs, controls, strings, GDI.
#pragma once
#include "app.h"
#include "cstring.h"
#include "gdi.h"
#include "wnd.h"
#include "dialog.h"
#include "stdctrls.h"
#include "checklistbox.h"
