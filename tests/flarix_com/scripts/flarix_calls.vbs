' Calls the registered Flarix control as a VBScript client does: variables go by reference (as
' references to VARIANTs), number literals by value as 16-bit integers.
' Arguments: bitmap path, printer name. Writes one "name=value" line per result.
Option Explicit
Dim flarix, bitmap, printer, info, height, width, converted, rotated, port, list, status
Set flarix = CreateObject("FLARIXLib.Flarix")
bitmap = WScript.Arguments(0)
printer = WScript.Arguments(1)

flarix.GetBitmapInfo bitmap, info, height, width
WScript.Echo "source=" & info & " " & height & " " & width

converted = flarix.ConvertImageNoRotation(bitmap, 2, 5, 0)
flarix.GetBitmapInfo converted, info, height, width
WScript.Echo "converted=" & info & " " & height & " " & width

rotated = flarix.ConvertImage(bitmap, 2, 5, 0, 1)
flarix.GetBitmapInfo rotated, info, height, width
WScript.Echo "rotated=" & info & " " & height & " " & width

port = 0
list = bitmap & "|"
status = flarix.UploadNvImageList(port, printer, list, 2, 5, 0)
WScript.Echo "upload=" & status
