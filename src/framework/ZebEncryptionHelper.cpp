/*
 * Flips the end bytes in place; a lone byte is flipped twice and stays unchanged.
 */
#include "ZebEncryptionHelper.h"

namespace cardmath {

void ZebEncryptionHelper::EnDecrypt(std::vector<unsigned char>& data) {
    if (data.empty())
        return;
    data.front() = static_cast<unsigned char>(~data.front());
    data.back() = static_cast<unsigned char>(~data.back());
}

}  // namespace cardmath
