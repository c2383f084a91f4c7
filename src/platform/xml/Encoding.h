#pragma once

#include <string>
#include <string_view>

namespace xml {

struct DecodeError
{
    std::string description;
    std::size_t offset = 0; // byte offset of the fault in the raw data
};

// Turns the bytes of an XML file into UTF-8 by the encoding its declaration names
// (UTF-8 when it names none). UTF-8, US-ASCII, ISO-8859-1 and Windows-1252 are understood;
// anything else, and bytes that are not valid in the encoding, give false and the error.
bool decodeToUtf8(std::string_view data, std::string& utf8, DecodeError& error);

} // namespace xml
