// Calls the registered Flarix control as a JScript client does: every number by value as a
// 32-bit integer, strings by value; JScript receives no value back through an argument.
// Arguments: bitmap path, printer name. Writes one "name=value" line per result.
var flarix = new ActiveXObject("FLARIXLib.Flarix");
var files = new ActiveXObject("Scripting.FileSystemObject");
var bitmap = WScript.Arguments(0);
var printer = WScript.Arguments(1);

var info = 0, height = 0, width = 0;
flarix.GetBitmapInfo(bitmap, info, height, width);
WScript.Echo("info=called");

var converted = flarix.ConvertImageNoRotation(bitmap, 2, 5, 0);
WScript.Echo("converted=" + (converted != "" && files.FileExists(converted)));
var rotated = flarix.ConvertImage(bitmap, 2, 5, 0, 1);
WScript.Echo("rotated=" + (rotated != "" && rotated != converted && files.FileExists(rotated)));
WScript.Echo("refused=[" + flarix.ConvertImage(bitmap, 2, 11, 0, 1) + "]");

WScript.Echo("printout=" + flarix.NvImageCommand(0, printer, 2, 1, 4));
