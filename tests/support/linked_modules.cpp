// Provides the HTTP and render modules from the code linked into the test, so sessions that
// settle or take shots work without the module files beside the test's executable.

#include "platform/http/http_module.h"
#include "platform/modules/module_loader.h"
#include "platform/render/shot_module.h"

namespace {

const bool kProvided = [] {
    huruf::provideModule(huruf::curlHttpModule());
    huruf::provideModule(huruf::cairoShotModule());
    return true;
}();

}  // namespace
