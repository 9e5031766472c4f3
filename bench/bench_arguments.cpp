#include "bench_arguments.h"

namespace keldan::bench {

Arguments::Arguments(int argc, char** argv, std::vector<std::string> defaults) {
    texts_.emplace_back(argv[0]);
    for (std::string& text : defaults) {
        const std::string flag = text.substr(0, text.find('='));
        bool given = false;
        for (int i = 1; i < argc; ++i)
            given |= std::string(argv[i]).rfind(flag, 0) == 0;
        if (!given) texts_.push_back(std::move(text));
    }
    for (int i = 1; i < argc; ++i)
        texts_.emplace_back(argv[i]);
    for (std::string& text : texts_)
        pointers_.push_back(text.data());
    argc_ = static_cast<int>(texts_.size());
    pointers_.push_back(nullptr);
}

}  // namespace keldan::bench
