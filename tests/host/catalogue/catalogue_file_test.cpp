// A catalogue's file, and everything else that a path may lead to.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "host/catalogue/catalogue_places.h"
#include "host/catalogue/ordinary_user.h"

namespace zq::test {
namespace {

using host::CatalogueStore;
using host::openCatalogue;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class CatalogueFile : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }

  /// A catalogue with one tape of three clips.
  std::string catalogue(const std::string& name = "tapes.catalogue") const {
    const Expected<std::unique_ptr<CatalogueStore>> store = openCatalogue(file(name), true);
    EXPECT_TRUE(store.ok()) << store.error().text();
    if (store.ok()) stored(*store.value(), "Tape", 3);
    return file(name);
  }

  /// The refusals with `create` and without, which are the same, leave the folder's only file as it was.
  void expectRefused(const std::string& path, const std::string& reason) const {
    const std::string before = bytesOfFile(path);
    EXPECT_THAT(errorText(openCatalogue(path, true)), AllOf(HasSubstr(path), HasSubstr(reason)));
    EXPECT_THAT(errorText(openCatalogue(path, false)), AllOf(HasSubstr(path), HasSubstr(reason)));
    EXPECT_THAT(errorText(host::openCatalogueToRead(path)), AllOf(HasSubstr(path), HasSubstr(reason)));
    EXPECT_TRUE(bytesOfFile(path) == before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  }

  ScratchFolder folder_;
};

TEST_F(CatalogueFile, IsMadeOnlyWhenThatIsWanted) {
  EXPECT_THAT(errorText(openCatalogue(file("tapes"), false)), StartsWith("There is no catalogue " + file("tapes")));
  EXPECT_TRUE(folder_.isEmpty());
  EXPECT_TRUE(openCatalogue(file("tapes"), true).ok());
  EXPECT_TRUE(openCatalogue(file("tapes"), false).ok());
}

TEST_F(CatalogueFile, IsOneFileWhenItIsClosed) {
  catalogue();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(CatalogueFile, MayHaveAnyName) {
  for (const std::string& name : {std::string("a b?mode=memory#%41&x=y"), std::string("caf\xe9"), std::string("ä 🎬"),
                                  std::string("'; DROP TABLE tapes; --"), std::string("\n"), std::string(":memory:")}) {
    catalogue(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(file(name))) << name;
    const Expected<std::unique_ptr<CatalogueStore>> store = openCatalogue(file(name), false);
    ASSERT_TRUE(store.ok()) << store.error().text();
    EXPECT_EQ(store.value()->tapes().value().at(0).clips, 3);
  }
  EXPECT_TRUE(openCatalogue("/" + folder_.path() + "//double", true).ok());
  EXPECT_TRUE(std::filesystem::exists(file("double")));
}

TEST_F(CatalogueFile, MayBeNamedFromTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  EXPECT_TRUE(openCatalogue("tapes", true).ok());
  EXPECT_TRUE(openCatalogue(":memory:", true).ok());
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::exists(file("tapes")));
  EXPECT_TRUE(std::filesystem::exists(file(":memory:")));
}

TEST_F(CatalogueFile, NeedsAName) {
  EXPECT_THAT(errorText(openCatalogue("", true)), HasSubstr("has no name"));
}

TEST_F(CatalogueFile, IsNoFolder) {
  EXPECT_THAT(errorText(openCatalogue(folder_.path(), true)), HasSubstr("is a folder"));
  EXPECT_THAT(errorText(openCatalogue(folder_.path() + "/", false)), HasSubstr("is a folder"));
}

TEST_F(CatalogueFile, IsNoPipe) {
  ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
  EXPECT_THAT(errorText(openCatalogue(file("pipe"), true)), HasSubstr("is no Deckhand catalogue"));
}

TEST_F(CatalogueFile, IsNotMadeInAFolderThatDoesNotExist) {
  EXPECT_THAT(errorText(openCatalogue(file("no/tapes"), true)), HasSubstr("There is no folder " + file("no")));
  EXPECT_TRUE(folder_.isEmpty());
}

TEST_F(CatalogueFile, IsNotBehindAFile) {
  writeFile(file("text"), "hello");
  EXPECT_FALSE(openCatalogue(file("text/tapes"), true).ok());
  EXPECT_FALSE(openCatalogue(file("text/tapes"), false).ok());
}

TEST_F(CatalogueFile, IsNotMadeOfAMisspeltUrl) {
  for (const char* url : {"postgres//host/tapes", "postgresq://host/tapes", "https://host/tapes", "POSTGRESQL://h/t"}) {
    EXPECT_FALSE(openCatalogue(url, true).ok()) << url;
  }
  EXPECT_THAT(errorText(openCatalogue("mysql://anna:secret@host/tapes", true)),
              AllOf(HasSubstr("mysql://... URL"), HasSubstr("postgresql://"), testing::Not(HasSubstr("secret"))));
  EXPECT_THAT(errorText(openCatalogue("postgresql://anna:secret@host", true)), HasSubstr("names no database"));
}

TEST_F(CatalogueFile, ThatIsEmptyIsACatalogueOnlyToBeMade) {
  writeFile(file("empty"), "");
  EXPECT_THAT(errorText(openCatalogue(file("empty"), false)), HasSubstr("There is no catalogue in " + file("empty")));
  EXPECT_EQ(std::filesystem::file_size(file("empty")), 0U);
  EXPECT_TRUE(openCatalogue(file("empty"), true).ok());
}

TEST_F(CatalogueFile, OfAnotherKindIsLeftAsItIs) {
  writeFile(file("text"), "hello");
  expectRefused(file("text"), "is no Deckhand catalogue");
  writeFile(file("text"), std::string(20'000, 'x'));
  expectRefused(file("text"), "is no Deckhand catalogue");
  for (const std::size_t zeros : {1, 512, 8192}) {
    writeFile(file("text"), std::string(zeros, '\0'));
    expectRefused(file("text"), "is no Deckhand catalogue");
  }
}

TEST_F(CatalogueFile, OfAnotherProgramsDatabaseIsLeftAsItIs) {
  runSql(file("other"), "CREATE TABLE tapes (id INTEGER PRIMARY KEY, name TEXT)");
  expectRefused(file("other"), "a database that another program made");
}

TEST_F(CatalogueFile, OfAnotherProgramsEmptyDatabaseIsLeftAsItIs) {
  runSql(file("other"), "PRAGMA application_id = 12345");
  expectRefused(file("other"), "a database that another program made");
}

TEST_F(CatalogueFile, WithADatabasesVersionOnlyIsLeftAsItIs) {
  runSql(file("other"), "PRAGMA user_version = 1");
  expectRefused(file("other"), "a database that another program made");
}

TEST_F(CatalogueFile, OfALaterProgramIsLeftAsItIs) {
  const std::string path = catalogue();
  runSql(path, "PRAGMA user_version = 1000000");
  expectRefused(path, "was made by a later Deckhand");
}

/// Both texts of the error of adding a sequence, behind the names of the tapes that can be read.
std::string tapesThenRefusal(const std::string& path) {
  const Expected<std::unique_ptr<CatalogueStore>> store = openCatalogue(path, false);
  if (!store.ok()) return "not opened: " + store.error().text();
  std::string text;
  const std::vector<host::TapeSummary> tapes = store.value()->tapes().value();
  for (const host::TapeSummary& tape : tapes) text += tape.name + ", ";
  const auto added = store.value()->addSequence("Another", sequenceOf("One", 1));
  return text + (added.ok() ? "written" : added.error().text());
}

TEST_F(CatalogueFile, ThatIsReadOnlyIsReadAndWritingSaysWhy) {
  const std::string path = catalogue();
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
  std::filesystem::permissions(path, std::filesystem::perms{0444});
  const std::string before = bytesOfFile(path);
  EXPECT_THAT(
      asOrdinaryUser([&] { return tapesThenRefusal(path); }),
      StartsWith("Tape, The catalogue " + path + " cannot be written to. The file or its folder can only be read"));
  EXPECT_TRUE(bytesOfFile(path) == before);
}

TEST_F(CatalogueFile, InAReadOnlyFolderIsReadAndWritingSaysWhy) {
  const std::string path = catalogue();
  std::filesystem::permissions(path, std::filesystem::perms{0666});
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0555});
  const std::string before = bytesOfFile(path);
  EXPECT_THAT(asOrdinaryUser([&] { return tapesThenRefusal(path); }),
              StartsWith("Tape, The catalogue " + path + " cannot be "));
  EXPECT_TRUE(bytesOfFile(path) == before);
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
}

TEST_F(CatalogueFile, ThatIsReadOnlyCanBeSaved) {
  const std::string path = catalogue();
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0555});
  std::filesystem::permissions(path, std::filesystem::perms{0444});
  EXPECT_EQ(asOrdinaryUser([&] {
              const Expected<host::ReadableCatalogue> catalogue = host::openCatalogueToRead(path);
              return catalogue.ok() ? catalogue.value().store->tapes().value().at(0).name : catalogue.error().text();
            }),
            "Tape");
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
}

TEST_F(CatalogueFile, ThatIsReadOnlyAndOfAnOlderVersionSaysSo) {
  const std::string path = catalogue();
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
  std::filesystem::permissions(path, std::filesystem::perms{0444});
  std::vector<host::SchemaStep> steps(host::catalogueSchema().begin(), host::catalogueSchema().end());
  steps.push_back({{"ALTER TABLE clips ADD COLUMN note TEXT"}});
  EXPECT_THAT(asOrdinaryUser([&] {
                host::CatalogueOptions options;
                options.schema = steps;
                return errorText(host::openCatalogue(path, options));
              }),
              HasSubstr("cannot be written to"));
}

TEST_F(CatalogueFile, ThatMayNotBeReadSaysSo) {
  const std::string path = catalogue();
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
  std::filesystem::permissions(path, std::filesystem::perms{0000});
  EXPECT_THAT(asOrdinaryUser([&] { return tapesThenRefusal(path); }),
              StartsWith("not opened: The catalogue " + path + " cannot be opened"));
}

TEST_F(CatalogueFile, IsNotMadeInAReadOnlyFolder) {
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0555});
  EXPECT_THAT(asOrdinaryUser([&] { return errorText(openCatalogue(file("tapes"), true)); }),
              StartsWith("The catalogue " + file("tapes") + " cannot be opened"));
  std::filesystem::permissions(folder_.path(), std::filesystem::perms{0755});
  EXPECT_TRUE(folder_.isEmpty());
}

}  // namespace
}  // namespace zq::test
