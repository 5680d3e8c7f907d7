#pragma once

namespace framelab {

// The characters of bytes 80-FF in the single-byte Windows code page `page`
// (874, 1250, 1251, 1253 .. 1258) that a DXF drawing up to version 2004 may
// be written in; nullptr for any other page (1252 has its table in the
// platform; Qt decodes the others). Bytes 00-7F are ASCII in all of them. A
// byte the page leaves undefined reads as U+FFFD.
const char16_t* dxfCodePageUpperHalf(int page);

}  // namespace framelab
