// The headless driver built for the web target (build/web/driver/huruf.js), run by node with
// the driver's own flags, script and output: the code the browser runs, driven as the
// native driver is. The default pack is pack.bin beside it (the whole pack, which the page
// fetches in parts); the modules of the native build (shots, HTTP) are not there, and say so
// when used.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "content/pack_blob.h"
#include "platform/content/content_loader.h"
#include "platform/headless/check_pack.h"
#include "platform/headless/run_headless.h"
#include "platform/runtime/behaviour.h"

namespace {

std::string g_blob;
std::vector<huruf::PackBlobEntry> g_files;

std::unique_ptr<huruf::ContentPack> loadPackBesideDriver(const std::string& folder) {
    std::ifstream in(folder + "/pack.bin", std::ios::binary);
    g_blob.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto files = huruf::readPackBlob(g_blob);
    if (!in.good() && g_blob.empty()) throw huruf::ContentError(folder + "/pack.bin", "", "file is missing");
    if (!files) throw huruf::ContentError(folder + "/pack.bin", "", "the pack's file is damaged or incomplete");
    g_files = std::move(*files);
    return huruf::loadContentPackFromMemory(huruf::findInPackBlob(g_files, "content.json").value_or(""),
                                            folder + "/pack.bin/content.json",
                                            [](const std::string& path) { return huruf::findInPackBlob(g_files, path); },
                                            {}, huruf::kPicturesDecodedWhenDrawn);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto checked = huruf::runCheckCommand(args, std::cout, std::cerr)) return *checked;
    if (args.empty() || args[0] != "--headless") {
        std::cerr << "huruf: the web build's driver runs only with --headless or --check\n";
        return 2;
    }
    std::string self = argv[0];
    const std::string folder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    huruf::BehaviourRegistry registry;
    huruf::registerAllBehaviours(registry);
    return huruf::runHeadless(args, registry, [&] { return loadPackBesideDriver(folder); }, std::cin, std::cout,
                              std::cerr);
}
