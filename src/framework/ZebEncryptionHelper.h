#pragma once

#include <vector>

namespace cardmath {

class ZebEncryptionHelper {
public:
    // Inverts the first and then the last byte: applying it twice restores the data.
    static void EnDecrypt(std::vector<unsigned char>& data);
};

}  // namespace cardmath
