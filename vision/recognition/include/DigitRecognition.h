#pragma once

// The card recogniser. Frames are RGB, 3 bytes per pixel (R, G, B), rows from top to bottom,
// tightly packed (row stride = width × 3). The corrected view is the pad upright, 210 mm wide,
// rows from top (the far edge) to bottom (the child's edge).
//
// Result buffer: element 0 is the number N of items, elements 1 … N their codes in reading
// order (rows top to bottom, left to right within a row):
//   0 and above  a number (one digit card, or touching digit cards joined when isComNumbers is 1)
//   −11 … −19    a dot card with 1 … 9 dots
//   −21 … −25    + − × ÷ =
// At most maxResultCount − 1 items are written and nothing beyond element N.
//
// All functions may be called from any thread; a mapping set while a detection runs takes
// effect from the next detection. Bad arguments never crash: the count becomes 0 and a line
// goes to stderr when the reason changes.

#ifdef __cplusplus
#define CARDMATH_RECOGNITION_API extern "C" __attribute__((visibility("default")))
#else
#define CARDMATH_RECOGNITION_API __attribute__((visibility("default")))
#endif

/// Keeps the mapping of the four pad corners srcplist (x1, y1 … x4, y4 in camera pixels) onto
/// dstplist, the corners of the dstImgWidth × dstImgHeight corrected view. The lists are
/// copied. An invalid mapping (null list, size out of 1 … 8192, degenerate quadrilateral)
/// is refused and detections report nothing until a valid one arrives.
CARDMATH_RECOGNITION_API void SetAffineCorrectionParameters(float* srcplist, float* dstplist,
                                                            int dstImgWidth, int dstImgHeight);

/// Reads the cards in one srcWidth × srcHeight RGB frame into objectsData (maxResultCount
/// 32-bit integers). The frame must have the size of the first frame detected after the
/// mapping was set, and the pad corners must lie in it; otherwise the count is 0. showData,
/// when not null, receives the corrected view as RGBA (dstImgWidth × dstImgHeight × 4 bytes).
/// A null showData is the fast path: the cards are then read off one grey channel without
/// correcting the colour frame, so pass showData only while the corrected view is shown. The
/// cards read are the same either way.
CARDMATH_RECOGNITION_API void DetectObjects(unsigned char* srcData, int srcWidth, int srcHeight,
                                            int* objectsData, int isComNumbers, int maxResultCount,
                                            unsigned char* showData);
