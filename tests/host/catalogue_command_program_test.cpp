// The catalogue command, as a user runs it: looking, marking, trashing.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/catalogue_program.h"

namespace zq::test {
namespace {

class CatalogueCommand : public CatalogueProgram {
 protected:
  void SetUp() override { importHoliday(); }
};

TEST_F(CatalogueCommand, ListsTheTapesWithTheirCounts) {
  run("mark", {"--clip", "1"});
  run("trash", {"--clip", "4"});
  run("import", {writeSession("more", "winter", {{"2005-01-01T00:00:00", "", "", "w"}})});
  EXPECT_EQ(
      runJson("list"),
      (json{
          {"tapes",
           {{{"name", "holiday"}, {"sequences", 1}, {"clips", 4}, {"marked", 1}, {"recaptured", 0}, {"trashed", 1}},
            {{"name", "winter"}, {"sequences", 1}, {"clips", 1}, {"marked", 0}, {"recaptured", 0}, {"trashed", 0}}}}}));
  EXPECT_EQ(run("list").out,
            "sequences    clips   marked  recaptured  trashed  tape\n"
            "        1        4        1           0        1  holiday\n"
            "        1        1        0           0        0  winter\n");
}

TEST_F(CatalogueCommand, ShowsTheClipsOfATape) {
  run("mark", {"--clip", "2"});
  const json tape = runJson("show", {"--tape", "holiday"});
  EXPECT_EQ(tape.at("tape"), "holiday");
  ASSERT_EQ(tape.at("sequences").size(), 1U);
  EXPECT_EQ(tape.at("sequences").at(0).at("sequenceId"), "1");
  EXPECT_EQ(tape.at("sequences").at(0).at("name"), "2004-07-15T13:30:45");
  ASSERT_EQ(tape.at("sequences").at(0).at("clips").size(), 4U);
  EXPECT_EQ(tape.at("sequences").at(0).at("clips").at(1), (json{{"clipId", "2"},
                                                                {"name", "b"},
                                                                {"clipRecordingDate", "2004-07-15T23:59:59"},
                                                                {"clipStartTimecode", "00:00:04:00"},
                                                                {"clipEndTimecode", "00:00:06:24"},
                                                                {"clipDuration", nullptr},
                                                                {"clipAspectRatio", 1},
                                                                {"timebase", 25},
                                                                {"moviePath", folder / "clips/b.mov"},
                                                                {"thumbnailPath", nullptr},
                                                                {"recapturedPath", nullptr},
                                                                {"movieFrames", 0},
                                                                {"thumbnailFrames", 0},
                                                                {"marked", true},
                                                                {"recaptured", false},
                                                                {"trashed", false}}));
}

TEST_F(CatalogueCommand, ShowsThemToPeopleToo) {
  run("mark", {"--clip", "2"});
  const std::string out = run("show", {"--tape", "holiday"}).out;
  EXPECT_EQ(out.rfind("tape holiday: 1 sequence, 4 clips\n\nsequence 1: 2004-07-15T13:30:45\n", 0), 0U) << out;
  EXPECT_NE(out.find("\n    2  2004-07-15T23:59:59  00:00:04:00  00:00:06:24      75  marked\n      name  b\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n    4                       00:00:12:00  00:00:12:24      25\n"), std::string::npos) << out;
}

TEST_F(CatalogueCommand, TextFits80Columns) {
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "日";
  const std::string name = std::string(150, 'n') + wide + "\x1B[31mend";
  run("import", {write("list.csv", "name,tape,in,out\n" + name + "," + std::string(120, 't') + wide +
                                       ",00:00:01:00,00:00:02:00\n")});
  std::string shown = run("list").out + run("show", {"--tape", std::string(120, 't') + wide}).out +
                      run("show", {"--tape", "holiday"}).out;
  EXPECT_EQ(shown.find('\x1B'), std::string::npos) << "nothing in a name steers the terminal";
  EXPECT_NE(shown.find("[31mend\n"), std::string::npos) << shown;
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(std::ranges::count_if(line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }), 80)
        << line;
  }
}

TEST_F(CatalogueCommand, MarksAndUnmarksById) {
  EXPECT_EQ(runJson("mark", {"--clip", "3", "--clip", "1", "3"}),
            (json{{"changed", 2}, {"clips", {"3", "1"}}, {"skipped", json::array()}}));
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"1", "3"}));
  EXPECT_EQ(runJson("mark", {"--clip", "1"}),
            (json{{"changed", 0}, {"clips", json::array()}, {"skipped", json::array()}}));
  EXPECT_EQ(run("unmark", {"--clip", "1"}).out, "1 clip unmarked\n");
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"3"}));
}

TEST_F(CatalogueCommand, ARangeOfDatesHasBothItsEnds) {
  const auto markedIn = [&](Words range) {
    range.insert(range.begin(), {"--tape", "holiday"});
    const json clips = runJson("mark", range, 3).at("clips");
    run("unmark", {"--tape", "holiday", "--all"});
    return clips;
  };
  EXPECT_EQ(markedIn({"--from", "2004-07-15", "--to", "2004-07-15"}), ids({"1", "2"})) << "the whole day";
  EXPECT_EQ(markedIn({"--from", "2004-07-15T23:59:59", "--to", "2004-07-16T00:00:00"}), ids({"2", "3"}));
  EXPECT_EQ(markedIn({"--from", "2004-07-15T13:30:46"}), ids({"2", "3"}));
  EXPECT_EQ(markedIn({"--to", "2004-07-15T13:30:45"}), ids({"1"}));
}

TEST_F(CatalogueCommand, AnUndatedClipIsLeftOutOfARangeAndOfAllAndTold) {
  for (const Words& selection : {Words{"--from", "2004-07-16"}, Words{"--all"}}) {
    Words words{"--tape", "holiday"};
    words.insert(words.end(), selection.begin(), selection.end());
    const json result = runJson("mark", words, 3);
    ASSERT_EQ(result.at("skipped").size(), 1U);
    EXPECT_EQ(result.at("skipped").at(0).at("clipId"), "4");
    EXPECT_NE(run("mark", words).err.find("clip 4"), std::string::npos);
  }
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"1", "2", "3"}));
}

TEST_F(CatalogueCommand, AClipThatNoDeckCanFindIsNotMarkedAndNeitherAreTheOthers) {
  const ProgramResult result = run("mark", {"--clip", "1", "--clip", "4"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("Clip 4 cannot be marked: it has no recording date"), std::string::npos) << result.err;
  run("import", {writeSession("lost", "lost", {{"2004-07-15T13:30:45", "", "", "a"}})});
  EXPECT_NE(run("mark", {"--clip", "5"}).err.find("no timecodes"), std::string::npos);
  EXPECT_EQ(idsWith("holiday", "marked"), json::array());
}

TEST_F(CatalogueCommand, TrashUnmarks) {
  run("mark", {"--tape", "holiday", "--all"});
  EXPECT_EQ(runJson("trash", {"--clip", "1", "--clip", "4"}),
            (json{{"changed", 2}, {"clips", {"1", "4"}}, {"skipped", json::array()}}));
  EXPECT_EQ(idsWith("holiday", "trashed"), ids({"1", "4"}));
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"2", "3"}));
  EXPECT_EQ(run("untrash", {"--tape", "holiday", "--to", "2004-07-15"}).exitCode, 3) << "clip 4 is in no range";
  EXPECT_EQ(idsWith("holiday", "trashed"), ids({"4"}));
  EXPECT_EQ(run("untrash", {"--tape", "holiday", "--all"}).out, "1 clip untrashed\n");
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"2", "3"})) << "what was trashed is not marked again";
}

TEST_F(CatalogueCommand, TrashedClipsAreNotMarked) {
  run("trash", {"--tape", "holiday", "--to", "2004-07-15"});
  EXPECT_EQ(run("mark", {"--tape", "holiday", "--all"}).out, "1 clip marked (2 trashed clips left alone)\n");
  EXPECT_EQ(run("mark", {"--tape", "holiday", "--from", "2004-07-15", "--to", "2004-07-15"}).out,
            "0 clips marked (2 trashed clips left alone)\n");
  const ProgramResult byId = run("mark", {"--clip", "1"});
  EXPECT_EQ(byId.exitCode, 1);
  EXPECT_NE(byId.err.find("untrash it first"), std::string::npos) << byId.err;
  EXPECT_EQ(idsWith("holiday", "marked"), ids({"3"}));
}

TEST_F(CatalogueCommand, RefusesAWrongCommandLine) {
  const std::vector<std::pair<std::string, Words>> wrong{
      {"mark", {}},
      {"mark", {"--tape", "holiday"}},
      {"mark", {"--all"}},
      {"mark", {"--from", "2004-07-15"}},
      {"mark", {"--clip", "one"}},
      {"mark", {"--clip", "0"}},
      {"mark", {"--clip", "-1"}},
      {"mark", {"--clip", "1.0"}},
      {"mark", {"--clip", "99999999999999999999"}},
      {"mark", {"--clip", "1", "--tape", "holiday"}},
      {"mark", {"--tape", "holiday", "--all", "--to", "2004-07-15"}},
      {"trash", {"--tape", "holiday", "--from", "15.07.2004"}},
      {"trash", {"--tape", "holiday", "--from", "2004-02-30"}},
      {"trash", {"--tape", "holiday", "--to", "2004-07-15 13:00:00"}},
      {"trash", {"--tape", "holiday", "--from", "", "--to", "2005-01-01"}},
      {"trash", {"--tape", "holiday", "--from", "2004-07-16", "--to", "2004-07-15"}},
      {"show", {}},
      {"import", {}},
      {"export", {}},
      {"export", {"--tape", "holiday", "--format", "xml"}},
      {"export", {"--tape", "holiday", "--format", "csv", "--json"}},
      {"rename", {}},
      {"list", {"--tape", "holiday"}},
  };
  for (const auto& [action, words] : wrong) {
    const ProgramResult result = run(action, words);
    EXPECT_EQ(result.exitCode, 2) << action << " " << ::testing::PrintToString(words) << result.err;
    EXPECT_EQ(result.out, "") << action;
    EXPECT_NE(result.err, "") << action;
  }
  EXPECT_EQ(idsWith("holiday", "trashed"), json::array());
  EXPECT_EQ(runDeckhand(folder, {"catalogue", "list"}).exitCode, 2) << "which catalogue?";
  EXPECT_EQ(runDeckhand(folder, {"catalogue"}).exitCode, 2);
}

TEST_F(CatalogueCommand, NamesWhatIsNotThere) {
  ProgramResult result = run("show", {"--tape", "Holiday"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("There is no tape \"Holiday\""), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("It has \"holiday\"."), std::string::npos) << result.err;
  std::string list = "name,tape,in,out\n";
  for (int i = 0; i < 9; ++i) list += "a,tape" + std::to_string(i) + ",00:00:01:00,00:00:02:00\n";
  run("import", {write("many.csv", list)});
  result = run("export", {"--tape", "nowhere"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("\"tape3\" and 5 more."), std::string::npos) << result.err;
  result = run("mark", {"--clip", "1", "--clip", "77"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("77"), std::string::npos) << result.err;
  EXPECT_EQ(idsWith("holiday", "marked"), json::array());
  result = run("mark", {"--tape", "holiday", "--from", "2010-01-01"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("No clip of tape \"holiday\" was recorded in this range"), std::string::npos) << result.err;
}

TEST_F(CatalogueCommand, ACatalogueThatIsNotThereIsNotMade) {
  for (const Words& words : {Words{"list"}, Words{"show", "--tape", "a"}, Words{"mark", "--clip", "1"},
                             Words{"trash", "--tape", "a", "--all"}, Words{"export", "--tape", "a"}}) {
    Words all{"catalogue"};
    all.insert(all.end(), words.begin(), words.end());
    all.insert(all.end(), {"--catalogue", folder / "other.db"});
    const ProgramResult result = runDeckhand(folder, all);
    EXPECT_EQ(result.exitCode, 1) << words[0];
    EXPECT_NE(result.err.find("other.db"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "other.db")) << words[0];
  }
}

TEST_F(CatalogueCommand, APasswordIsNotTold) {
  const ProgramResult result = runDeckhand(
      folder, {"--verbose", "catalogue", "list", "--catalogue", "postgresql://me:s3cret@127.0.0.1:1/tapes"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.find("s3cret"), std::string::npos) << result.err;
}

TEST_F(CatalogueCommand, EverySubcommandHasHelpWithExamples) {
  for (const char* action : {"list", "show", "mark", "unmark", "trash", "untrash", "import", "export"}) {
    const ProgramResult result = runDeckhand(folder, {"catalogue", action, "--help"});
    EXPECT_EQ(result.exitCode, 0) << action;
    EXPECT_NE(result.out.find(std::string("Examples:\n  deckhand catalogue ") + action), std::string::npos)
        << result.out;
  }
}

}  // namespace
}  // namespace zq::test
