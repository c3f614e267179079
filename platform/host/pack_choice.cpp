/*
 * Turns a refused pack into a message and a null pointer; exceptions other than ContentError pass
 * through to the caller.
 */
#include "platform/host/pack_choice.h"

#include <ostream>

#include "platform/content/content_loader.h"

namespace huruf {

std::unique_ptr<ContentPack> loadChosenPack(const std::optional<std::string>& path,
                                            const DefaultPackLoader& loadDefault, std::ostream& err,
                                            const PackKeeping& keeping) {
    try {
        // `keeping` reaches only a named pack; the default loader takes no arguments.
        return path ? loadContentPack(*path, keeping) : loadDefault();
    } catch (const ContentError& e) {
        err << e.what() << '\n';
        return nullptr;
    }
}

}  // namespace huruf
