#pragma once

// The corrected-view library of the calibration screen. Frames are RGBA, 4 bytes per pixel,
// rows from top to bottom, tightly packed. Flip flags: bit 0 flips the rows (top ↔ bottom),
// bit 1 the columns (left ↔ right); 0 leaves the frame as it is. All functions may be called
// from any thread; bad arguments never crash (the call does nothing, with a line on stderr).

#ifdef __cplusplus
#define CARDMATH_LETTERS_API extern "C" __attribute__((visibility("default")))
#else
#define CARDMATH_LETTERS_API __attribute__((visibility("default")))
#endif

/// Keeps the mapping of srcplist (pad corners in camera pixels) onto dstplist (corners of the
/// dstImgWidth × dstImgHeight corrected view). flag 1 sets the mapping, 0 clears it.
CARDMATH_LETTERS_API void SetAffineCorrection(int flag, float* srcplist, float* dstplist,
                                              int dstImgWidth, int dstImgHeight);

/// Writes the corrected view of an RGBA frame into dstData (dstImgWidth × dstImgHeight RGBA);
/// what lies outside the frame gets the background colour. Frames must keep the size of the
/// first frame corrected with the mapping; other sizes leave dstData untouched. The frame is
/// flipped first by flipFlag combined with the flip of SetFilpImage.
CARDMATH_LETTERS_API void AffineCorrectionImage(unsigned char* srcData, int srcWidth, int srcHeight,
                                                int flipFlag, unsigned char* dstData,
                                                unsigned char b_r, unsigned char b_g,
                                                unsigned char b_b, unsigned char b_a);

/// Sets a flip applied to every later frame (combined with each call's own flipFlag).
CARDMATH_LETTERS_API void SetFilpImage(int flipFlag);

/// Letters are not part of the card set: reports no letters (lettersData[0] and
/// colorsData[0] become 0 when dataSize is at least 1).
CARDMATH_LETTERS_API void DetectLetters(unsigned char* srcData, int srcWidth, int srcHeight,
                                        int* lettersData, int* colorsData, int dataSize);

/// Replaces an RGBA frame in place by its Canny edges (thresholds canny_p1, canny_p2): edge
/// pixels get the edge colour, the others the background colour. The frame is flipped first.
CARDMATH_LETTERS_API void DetectEdges(unsigned char* data, int srcWidth, int srcHeight,
                                      int flipFlag, double canny_p1, double canny_p2,
                                      unsigned char e_r, unsigned char e_g, unsigned char e_b,
                                      unsigned char e_a, unsigned char b_r, unsigned char b_g,
                                      unsigned char b_b, unsigned char b_a);
