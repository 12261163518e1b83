/*
 * Runs an application one frame at a time for tests, reporting the application's own start-up
 * exception rather than the session's wrapper.
 */
#include "kit/app/AppHarness.h"

#include "Session.h"

namespace kit::app {

AppHarness::AppHarness(AppBasic* app, RendererRef renderer, const char* title, Options options) {
  // Owning the application before the try means it is deleted if the session cannot be built.
  std::unique_ptr<AppBasic> owned(app);
  try {
    mSession = std::make_unique<detail::Session>(std::move(owned), renderer ? *renderer : RendererGl(),
                                                 title != nullptr ? title : "test", std::vector<std::string>{},
                                                 detail::Session::Options{options.visible});
  } catch (const detail::StartupError& error) {
    // Tests want the application's own exception (ResourceLoadExc, ...).
    std::rethrow_if_nested(error);
    // Reached when nothing is nested, and rethrows the StartupError itself.
    throw;
  }
}

AppHarness::~AppHarness() = default;

// One update and draw, with no frame-clock wait and no event polling.
void AppHarness::frame() { mSession->tick(); }
void AppHarness::pollEvents() { mSession->pollEvents(); }
AppBasic& AppHarness::app() { return mSession->app(); }
bool AppHarness::quitRequested() const { return mSession->stopRequested(); }
int AppHarness::getSamples() const { return mSession->samples(); }

}  // namespace kit::app
