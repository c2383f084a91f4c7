#pragma once

// The raw limits' plate test: whether a plate starts with the letters, dashes and blanks not counting, ASCII letters
// in either case.
inline bool plattenAnfangIst(const char* text, const char* anfang)
{
    for (; *anfang; ++text) {
        if (!*text)
            return false;
        if (*text == '-' || *text == ' ')
            continue;
        if ((*text & ~0x20) != (*anfang & ~0x20))
            return false;
        ++anfang;
    }
    return true;
}
