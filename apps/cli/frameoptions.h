#pragma once

#include "device/framecodec.h"

#include <QCommandLineParser>

#include <optional>

namespace tavo::cli {

// The --crc and --header options of the commands that build or read command frames.
void addFrameOptions(QCommandLineParser& parser);
// The frame format the options ask for; nullopt when --header is not four hexadecimal digits.
std::optional<FrameFormat> frameFormat(const QCommandLineParser& parser);

} // namespace tavo::cli
