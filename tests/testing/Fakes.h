#pragma once

// The fakes the tests, benchmarks and tools build their environment from.

#include "MultimediaControl.h"
#include "Program.h"
#include "RuntimeError.h"
#include "SoundEffectDevice.h"
#include "testing/FakeClock.h"
#include "testing/RecordingDevice.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace varn::testing {

// What a test's program runs with, and what the test reads back from it.
struct TestEnvironment {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<QStringList> soundCalls = std::make_shared<QStringList>();
    std::shared_ptr<QList<RuntimeError>> errors = std::make_shared<QList<RuntimeError>>();

    // The fake clock; the recording device, or a real one when realSound; the given folder;
    // run-time errors recorded, or shown in a message box when errorBoxes.
    Environment make(const QString &programFolder, bool realSound = false,
                     bool errorBoxes = false) const
    {
        Environment environment = Environment::system();
        environment.clock = clock;
        environment.programFolder = programFolder;
        if (realSound)
            environment.soundDevice = [] { return std::make_unique<SoundEffectDevice>(); };
        else
            environment.soundDevice = [calls = soundCalls] {
                return std::make_unique<RecordingDevice>(calls);
            };
        if (!errorBoxes)
            environment.reportError = [errors = errors](const RuntimeError &e) { *errors << e; };
        return environment;
    }
};

} // namespace varn::testing
