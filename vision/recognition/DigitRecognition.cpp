/*
 * Forwards plain-pointer calls to one CardRecogniser shared by the whole process.
 */
#include "DigitRecognition.h"

#include "CardRecogniser.h"

namespace {

cardmath::vision::CardRecogniser& Recogniser() {
    // Built on the first call; C++ runs this once even if two threads arrive together.
    static cardmath::vision::CardRecogniser instance;
    return instance;
}

}  // namespace

void SetAffineCorrectionParameters(float* srcplist, float* dstplist, int dstImgWidth,
                                   int dstImgHeight) {
    Recogniser().SetMapping(srcplist, dstplist, dstImgWidth, dstImgHeight);
}

void DetectObjects(unsigned char* srcData, int srcWidth, int srcHeight, int* objectsData,
                   int isComNumbers, int maxResultCount, unsigned char* showData) {
    // Exactly 1 turns the option on; 2 or -1 counts as false.
    Recogniser().Detect(srcData, srcWidth, srcHeight, objectsData, isComNumbers == 1,
                        maxResultCount, showData);
}
