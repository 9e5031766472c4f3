/* The host interface compiles as plain C, as C hosts include it. */
#include "keldan.h"

const char* keldanResultTextFromC(int64_t code);

const char* keldanResultTextFromC(int64_t code) {
    return SDK_ResultText(code);
}
