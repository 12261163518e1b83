#pragma once

namespace kit::app::detail {

// SIGINT and SIGTERM only raise a flag that the frame loop polls, so that
// they end the application by the same path as a quit.
void installStopSignalHandlers();
void restoreStopSignalHandlers();
bool stopSignalReceived();

}  // namespace kit::app::detail
