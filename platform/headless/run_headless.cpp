#include "platform/headless/run_headless.h"

#include <fstream>
#include <iostream>

#include "platform/content/content_loader.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_session.h"

namespace huruf {

int runHeadless(const std::vector<std::string>& args, const BehaviourRegistry& registry,
                const DefaultPackLoader& loadDefault, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto options = parseHeadlessOptions(args, problem);
    if (!options) {
        err << "huruf: " << problem << '\n';
        return 2;
    }

    std::unique_ptr<ContentPack> pack;
    try {
        pack = options->content ? loadContentPack(*options->content) : loadDefault();
    } catch (const ContentError& e) {
        err << e.what() << '\n';
        return 2;
    }

    std::ifstream file;
    std::istream* script = &in;
    if (options->script != "-") {
        file.open(options->script);
        if (!file) {
            err << "huruf: cannot read script \"" << options->script << "\"\n";
            return 2;
        }
        script = &file;
    }

    HeadlessSession session(*pack, registry, options->ads, out);
    session.start();
    bool failed = false;
    std::string line;
    while (!session.quit() && std::getline(*script, line))
        if (!session.runLine(line)) failed = true;
    out.flush();
    return failed ? 1 : 0;
}

}  // namespace huruf
