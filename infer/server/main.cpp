// zelmarik-inferd [--host ADDRESS] [--port N]: the reference inference server on a loopback address
// (127.0.0.1 and port 8631 by default; port 0 picks a free one, printed on the first line of standard output).

#include "infer/server/server.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value of "--name VALUE" or "--name=VALUE" at argv[i]; none for another argument.
bool optionValue(int argc, char **argv, int &i, const std::string &name, std::string &value)
{
    const std::string arg = argv[i];
    if (arg == name && i + 1 < argc) {
        value = argv[++i];
        return true;
    }
    if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    int port = zmk::infer::kDefaultPort;
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: zelmarik-inferd [--host ADDRESS] [--port N]\n"
                        "Serves POST /infer_state/ on a loopback address (127.0.0.1 unless --host names another\n"
                        "127.x.y.z or ::1) and port %d unless --port says otherwise; 0 picks a free port,\n"
                        "printed on the first line of standard output. Exits with %d when the address cannot be\n"
                        "bound.\n",
                        zmk::infer::kDefaultPort, zmk::infer::kExitCannotBind);
            return 0;
        }
        if (optionValue(argc, argv, i, "--host", value)) {
            if (!zmk::infer::isLoopbackHost(value)) {
                std::fprintf(stderr, "zelmarik-inferd: --host needs a loopback address (127.x.y.z or ::1)\n");
                return 2;
            }
            host = value;
            continue;
        }
        if (!optionValue(argc, argv, i, "--port", value)) {
            std::fprintf(stderr, "zelmarik-inferd: unknown argument %s (try --help)\n", arg.c_str());
            return 2;
        }
        char *end = nullptr;
        const long v = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || v < 0 || v > 65535) {
            std::fprintf(stderr, "zelmarik-inferd: --port needs a number from 0 to 65535\n");
            return 2;
        }
        port = int(v);
    }
    return zmk::infer::serve(host, port);
}
