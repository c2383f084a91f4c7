#pragma once

// Whether the workshop has trained staff; false at program start, set by the start page, read by the
// inspection record sheet. Main thread only.
inline bool GeschultesPersonalVorhanden = false;
