// A small stand-in for libFuzzer where the compiler has none: runs every file of the corpus folders given,
// then a fixed number of deterministic mutations of them (byte changes, cuts, repeats and splices).
// Arguments follow libFuzzer's: "-runs=N" and corpus folders; other "-x=y" options are ignored.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target this driver is linked with; C linkage makes the names meet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// A linear congruential generator with a fixed seed, so the same corpus in the same order gives
// the same mutations. The multiplication is meant to wrap at 64 bits.
struct Lcg
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Drops the low bits, which repeat with short periods in a generator of this kind; 31 bits
        // remain.
        return state >> 33;
    }
    size_t below(size_t n) { return n == 0 ? 0 : size_t(next() % n); }
};

void run(const std::string &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
}

// Works on a copy of one input, so the corpus stays as read. The corpus must not be empty, or the
// first index would be out of range; main sees to that.
std::string mutate(const std::vector<std::string> &corpus, Lcg &rng)
{
    // Pieces of JSON and of the rule vocabulary, with values at the limits: 1e309 exceeds a
    // double, the long day count exceeds 64 bits, and "0w" is a period of zero.
    static const char *tokens[] = {"{",
                                   "}",
                                   "[",
                                   "]",
                                   ",",
                                   ":",
                                   "\"",
                                   "null",
                                   "true",
                                   "-1",
                                   "1e309",
                                   "\"\\u0000\"",
                                   "\"pattern\"",
                                   "\"DateRP\"",
                                   "\"AdvancedRP\"",
                                   "\"every\"",
                                   "\"on\"",
                                   "\"last\"",
                                   "\"from\"",
                                   "\"max_count\"",
                                   "\"2Mon\"",
                                   "\"0w\"",
                                   "\"99999999999999999999d\""};
    std::string s = corpus[rng.below(corpus.size())];
    const int steps = 1 + int(rng.below(4));
    for (int i = 0; i < steps; ++i) {
        // May equal the size, which insert, erase and substr all accept as the end.
        const size_t at = rng.below(s.size() + 1);
        switch (rng.below(5)) {
        case 0:
            if (!s.empty())
                s[rng.below(s.size())] = char(rng.next());
            break;
        case 1:
            // Removes up to 15 bytes, fewer when the text ends sooner.
            s.erase(at, rng.below(16));
            break;
        case 2:
            s.insert(at, tokens[rng.below(std::size(tokens))]);
            break;
        case 3: {
            const std::string &other = corpus[rng.below(corpus.size())];
            const size_t from = rng.below(other.size() + 1);
            s.insert(at, other.substr(from, rng.below(64)));
            break;
        }
        default:
            // Cuts the text off at `at`; 0 leaves it empty, which is why the byte change above
            // checks for that.
            s = s.substr(0, at);
        }
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    long runs = 1000;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            // Text that is no number gives 0, which runs the corpus without mutations.
            runs = std::strtol(argv[i] + 6, nullptr, 10);
            continue;
        }
        if (argv[i][0] == '-')
            continue;
        // With an error code, a folder that cannot be opened yields no entries instead of an
        // exception.
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(argv[i], ec)) {
            std::ifstream in(entry.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // Gives mutate something to start from when no folder supplied an input.
    if (corpus.empty())
        corpus.emplace_back("{}");
    // The inputs run unchanged first, so a saved failing input is replayed exactly before any
    // mutation.
    for (const std::string &input : corpus)
        run(input);
    Lcg rng;
    for (long i = 0; i < runs; ++i)
        run(mutate(corpus, rng));
    std::printf("Done %ld runs over %zu corpus inputs\n", runs, corpus.size());
    return 0;
}
