/*
 * Forwards plain-pointer calls to one ViewCorrector shared by the whole process, packing loose
 * colour bytes into four-byte arrays on the way. Calls on different functions therefore meet in
 * the same object.
 */
#include "LetterRecognition.h"

#include "ViewCorrector.h"

namespace {

cardmath::vision::ViewCorrector& Corrector() {
    static cardmath::vision::ViewCorrector instance;
    return instance;
}

}  // namespace

void SetAffineCorrection(int flag, float* srcplist, float* dstplist, int dstImgWidth,
                         int dstImgHeight) {
    // Any non-zero flag counts as true here, unlike the test for exactly 1 in DetectObjects.
    Corrector().SetMapping(flag != 0, srcplist, dstplist, dstImgWidth, dstImgHeight);
}

void AffineCorrectionImage(unsigned char* srcData, int srcWidth, int srcHeight, int flipFlag,
                           unsigned char* dstData, unsigned char b_r, unsigned char b_g,
                           unsigned char b_b, unsigned char b_a) {
    // Lives on the stack until this call returns, so the pointer must not be kept beyond it.
    const unsigned char background[4] = {b_r, b_g, b_b, b_a};
    Corrector().Correct(srcData, srcWidth, srcHeight, flipFlag, dstData, background);
}

void SetFilpImage(int flipFlag) {
    Corrector().SetFlip(flipFlag);
}

void DetectLetters(unsigned char* /*srcData*/, int /*srcWidth*/, int /*srcHeight*/,
                   int* lettersData, int* colorsData, int dataSize) {
    // The frame arguments are ignored: the corrector gets only the two output arrays and dataSize,
    // no pixels.
    Corrector().Letters(lettersData, colorsData, dataSize);
}

void DetectEdges(unsigned char* data, int srcWidth, int srcHeight, int flipFlag, double canny_p1,
                 double canny_p2, unsigned char e_r, unsigned char e_g, unsigned char e_b,
                 unsigned char e_a, unsigned char b_r, unsigned char b_g, unsigned char b_b,
                 unsigned char b_a) {
    const unsigned char edge[4] = {e_r, e_g, e_b, e_a};
    const unsigned char background[4] = {b_r, b_g, b_b, b_a};
    Corrector().Edges(data, srcWidth, srcHeight, flipFlag, canny_p1, canny_p2, edge, background);
}
