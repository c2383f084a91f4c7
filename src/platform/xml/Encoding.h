#pragma once

#include <string>
#include <string_view>

namespace xml {

// Turns the bytes of an XML file into UTF-8 by the encoding its declaration names
// (UTF-8 when it names none). UTF-8, US-ASCII, ISO-8859-1 and Windows-1252 are understood.
// On failure returns false with a description and the byte offset of the fault.
struct DecodeError
{
    std::string description;
    std::size_t offset = 0;
};

bool decodeToUtf8(std::string_view data, std::string& utf8, DecodeError& error);

} // namespace xml
