// zelmarik-inferd [--port N]: the reference inference server on 127.0.0.1 (port 8631 by default; 0 picks a
// free port, printed on the first line of standard output).

#include "infer/server/server.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    int port = zmk::infer::kDefaultPort;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        if (arg == "--port" && i + 1 < argc)
            value = argv[++i];
        else if (arg.rfind("--port=", 0) == 0)
            value = arg.substr(7);
        else if (arg == "--help" || arg == "-h") {
            std::printf("usage: zelmarik-inferd [--port N]\n"
                        "Serves POST /infer_state/ on 127.0.0.1 (port %d by default; 0 picks a free port,\n"
                        "printed on the first line of standard output).\n",
                        zmk::infer::kDefaultPort);
            return 0;
        } else {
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
    return zmk::infer::serve("127.0.0.1", port);
}
