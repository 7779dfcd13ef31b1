// GetBitmapInfo, the call of the Flarix control that both logo tools make alike.
#include "bitmap_info_call.h"

bool CallGetBitmapInfo(CDispatchCaller& control, const std::string& path, int32_t& info, int32_t& height,
                       int32_t& width)
{
    return SUCCEEDED(control.Call(kGetBitmapInfoId, {CDispatchArg::Bstr(path), CDispatchArg::I4Ref(info),
                                                     CDispatchArg::I4Ref(height), CDispatchArg::I4Ref(width)}));
}
