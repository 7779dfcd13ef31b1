// Fuzz target of the list file's entry splitter (libFuzzer interface): whatever parses writes back
// to a value that parses to the same fields.
#include "logo_entry_value.h"
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LogoEntryFields f, again;
    if (!ParseLogoEntryValue(std::string(reinterpret_cast<const char*>(data), size), f)) return 0;
    if (f.fileName.find('|') != std::string::npos || f.fileTitle.find('|') != std::string::npos) __builtin_trap();
    if (!ParseLogoEntryValue(FormatLogoEntryValue(f), again) || !(again == f)) __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const char* s : {"C:\\Logos\\shop.bmp|shop.bmp|7200|48|1200", "a|b|1|2|3|4|5", "a|b|1|2", "a|b|x|2|3",
                          "a|b|-2147483648|2147483647|0", "a|b|2147483648|1|1", "||||", ""})
        seeds.emplace_back(s, s + std::char_traits<char>::length(s));
    return seeds;
}
