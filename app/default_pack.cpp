/*
 * Hands the embedded JSON to the loader, with readEmbeddedFile as the reader for files the pack
 * names.
 */
#include "app/default_pack.h"

#include "platform/content/content_loader.h"
#include "content/embedded_pack.h"

namespace huruf {

std::unique_ptr<ContentPack> loadDefaultPack() {
    return loadContentPackFromMemory(embeddedContentJson(), "(embedded)/content.json", readEmbeddedFile);
}

}  // namespace huruf
