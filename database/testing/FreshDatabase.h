#pragma once
// The fixture of database tests: each test gets its own copy of the template
// database, with gConexao open on it as the program opens it.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace database::testing {

// Copies the template database into dir and returns the copy's path.
QString copyTemplate(const QTemporaryDir &dir);

class FreshDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir dir;
    QString path;   // the copy's file
};

} // namespace database::testing
