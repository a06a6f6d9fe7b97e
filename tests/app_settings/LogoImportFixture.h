#pragma once
// A scratch HOME and shared folder for importing logos: pictures written there by name, and the
// logo file the import wrote.
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QUrl>

#include <string>

class LogoImportFixture : public ::testing::Test {
protected:
    QUrl file(const std::string& name, const std::string& bytes) {
        const std::string path = scratch.root() + "/" + name;
        testsupport::writeFile(path, bytes);
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }

    QImage written() const { return QImage(QString::fromStdString(SharedFolder::customLogo()), "PNG"); }
    bool wasWritten() const { return platform::Files::exists(SharedFolder::customLogo()); }

    testsupport::ScratchEnvironment scratch;
};
