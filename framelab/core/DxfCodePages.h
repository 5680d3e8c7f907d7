#pragma once

namespace framelab {

// The characters of bytes 80-FF in the Windows code page `page` (874, 1250,
// 1251, 1253 .. 1258), the pages a DXF drawing up to version 2004 may be
// written in; nullptr for any other page. Bytes 00-7F are ASCII in all of
// them. A byte the page leaves undefined reads as U+FFFD.
const char16_t* dxfCodePageUpperHalf(int page);

}  // namespace framelab
