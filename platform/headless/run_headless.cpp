#include "platform/headless/run_headless.h"

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include "platform/content/printable.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/headless_session.h"
#include "platform/headless/monkey.h"
#include "platform/headless/script_reader.h"

namespace huruf {

namespace {

// An open script file; reading it reports errors, which a stream would take for its end.
class ScriptFile {
public:
    // Also closes the file when open() failed after the descriptor was obtained, as for a folder.
    ~ScriptFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Empty on success, else why the file cannot be read as a script.
    std::string open(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) return std::strerror(errno);
        struct stat info {};
        if (::fstat(m_fd, &info) != 0) return std::strerror(errno);
        // Opening a folder for reading succeeds and only read() would fail, so it is turned down
        // here with a clear reason.
        if (S_ISDIR(info.st_mode)) return "it is a folder";
        return {};
    }
    ScriptReader reader() {
        // The reader keeps a copy of the descriptor, not the ownership, so this object must
        // outlive it.
        return ScriptReader([fd = m_fd](char* buffer, std::size_t size) -> long {
            while (true) {
                const ssize_t got = ::read(fd, buffer, size);
                // A read interrupted by a signal before it got anything is tried again, not
                // reported as an error.
                if (got >= 0 || errno != EINTR) return static_cast<long>(got);
            }
        });
    }

private:
    int m_fd = -1;
};

int runScript(HeadlessSession& session, ScriptReader& reader, const std::string& scriptName, std::ostream& out,
              std::ostream& err) {
    session.start();
    bool failed = false;
    std::string line;
    // Tested before each read, so once the app has quit, start-up included, no more of the script
    // is read.
    while (!session.quit()) {
        const ScriptReader::Result result = reader.next(line);
        if (result == ScriptReader::Result::End) break;
        if (result == ScriptReader::Result::ReadError) {
            // Puts the output of the lines already run ahead of the message where both streams end
            // in the same place.
            out.flush();
            err << "huruf: cannot read script " << printable(scriptName) << " after line " << reader.lineNumber()
                << '\n';
            return 2;
        }
        if (result == ScriptReader::Result::TooLong) {
            out << "error line " << reader.lineNumber() << " is longer than " << kMaxScriptLineBytes << " bytes"
                << std::endl;  // shown at once, even if no newline ever comes
            failed = true;
            continue;
        }
        // A failed line is remembered for the exit status, but the lines after it still run.
        if (!session.runLine(line)) failed = true;
    }
    out.flush();
    return failed ? 1 : 0;
}

// Keeps a pack until the process ends, reachable from here so that a leak checker does
// not count it: the system takes back its memory at once. Out of memory, it is freed now.
void keepUntilTheProcessEnds(std::unique_ptr<ContentPack> pack) noexcept {
    try {
        static auto* const kept = new std::vector<std::unique_ptr<ContentPack>>();
        kept->push_back(std::move(pack));
    } catch (const std::bad_alloc&) {
    }
}

// The C library grows the heap a little past each request, and every growth takes a lock
// that the page faults of the loader's other threads wait on; a megabyte past instead makes
// far fewer growths while the pack loads (the start to the menu about 8% sooner).
void growTheHeapInLargerSteps() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 1 << 20);
#endif
}

}  // namespace

int runHeadless(const std::vector<std::string>& args, const BehaviourRegistry& registry,
                const DefaultPackLoader& loadDefault, std::istream& in, std::ostream& out, std::ostream& err,
                bool ownsTheProcess) {
    try {
        std::string problem;
        const auto options = parseHeadlessOptions(args, problem);
        if (!options) {
            err << "huruf: " << printable(problem) << '\n';
            return 2;
        }

        if (ownsTheProcess) growTheHeapInLargerSteps();
        std::unique_ptr<ContentPack> pack = loadChosenPack(options->content, loadDefault, err, kPicturesDecodedWhenDrawn);
        if (!pack) return 2;
        // Declared after the pack, so that it hands the pack on once the run below has let go.
        struct Keeper {
            std::unique_ptr<ContentPack>& pack;
            bool keep;
            ~Keeper() {
                if (keep) keepUntilTheProcessEnds(std::move(pack));
            }
        } keeper{pack, ownsTheProcess};

        if (options->monkeyEvents) {
            MonkeyOptions monkey;
            monkey.events = *options->monkeyEvents;
            monkey.seed = options->seed;
            monkey.ads = options->ads;
            monkey.replayPath = options->replay.value_or("huruf-monkey-" + std::to_string(options->seed) + ".script");
            monkey.replayFlags = (options->content ? " --content " + *options->content : "") + options->adFlags;
            return runMonkey(*pack, registry, monkey, out);
        }

        const bool fromStdin = options->script == "-";
        ScriptFile file;
        if (!fromStdin) {
            if (const std::string why = file.open(options->script); !why.empty()) {
                err << "huruf: cannot read script \"" << printable(options->script) << "\": " << why << '\n';
                return 2;
            }
        }
        ScriptReader reader = fromStdin ? ScriptReader::fromStream(in) : file.reader();
        HeadlessSession session(*pack, registry, options->ads, out, nullptr, {}, options->record);
        return runScript(session, reader, fromStdin ? "(standard input)" : "\"" + options->script + "\"", out, err);
    } catch (const std::bad_alloc&) {
        out.flush();
        err << "huruf: out of memory\n";
        return 2;
    }
}

}  // namespace huruf
