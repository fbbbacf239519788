#pragma once

// Platform result helpers: log the result's text as an Error and return true
// on failure (so a failed platform call gives two Errors: its text, then the
// caller's own words).
bool d3dFailed(long result);
bool diFailed(long result);
bool fmodFailed(int result);
