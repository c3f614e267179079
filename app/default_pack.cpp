#include "app/default_pack.h"

#include "platform/content/content_loader.h"
#include "content/embedded_pack.h"

namespace huruf {

std::unique_ptr<ContentPack> loadDefaultPack(const PackKeeping& keeping) {
    // The text's and the sounds' pages are let go once read, which keeps them out of the
    // load's peak memory; sounds are decoded when first played, from pages mapped in again.
    auto pack = loadContentPackFromMemory(embeddedContentJson(), "(embedded)/content.json", readEmbeddedFile,
                                          letGoOfEmbeddedBytes, keeping);
    letGoOfEmbeddedPack();
    pack->letGoOfFiles = letGoOfEmbeddedPack;
    return pack;
}

}  // namespace huruf
