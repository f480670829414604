#pragma once

// Shared by the libFuzzer targets: a Qt application for the code that needs one and small helpers.
// Targets answer the core's questions with the scripted user interface of the unit tests
// (tests/support/fakeui.h), whose empty script cancels everything.

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tavo::fuzz {

// Starts the offscreen GUI application once (fonts and pictures need one).
inline void startApplication() {
    static int argc = 1;
    static char name[] = "tavo-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv); // lives until the process ends
    Q_UNUSED(app);
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The names a generated source folder's files take (the import fuzz target and its seeds).
inline const char* const kSourceNames[] = {"TAVOII.bin",
                                           "22.bin",
                                           "CONFIG.txt",
                                           "0.IMG",
                                           "1.JPG",
                                           "2.BMP",
                                           "3.ICO",
                                           "4.DZK",
                                           "5.WAV",
                                           "notes.txt",
                                           "CONFIGNORDAXIS.BIN",
                                           "13TOUCH_CONTROL_CONFIG.BIN",
                                           "14VARIABLE_CONFIG.BIN",
                                           "22_CONFIG.BIN",
                                           "1.IMG",
                                           "2.JPG"};

// A broken property: the target found a fault that does not crash by itself.
[[noreturn]] inline void violated() {
    std::abort();
}

} // namespace tavo::fuzz
