// The question compiler: the source format, and the errors that must stop a broken source from
// becoming a question file.
#include "catalogue_fixture.h"
#include "qdata.h"
#include "qengine.h"
#include "questionsource.h"
#include "scrambledstring.h"
#include "temp_folder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Exit code and standard error of one compiler run; exitCode stays -1 unless the process exited
// normally.
struct CompileResult {
    int exitCode = -1;
    std::string errors;
};

CompileResult RunCompiler(const fs::path& source, const fs::path& output)
{
    // Runs the built compiler at QCOMPILE_PATH with the source and output paths as its two
    // arguments.
    QProcess process;
    process.start(QString::fromUtf8(QCOMPILE_PATH),
                  {QString::fromStdString(source.string()), QString::fromStdString(output.string())});
    // Waits up to 30 seconds; a timeout fails the expectation, but the result is still read.
    EXPECT_TRUE(process.waitForFinished(30000));
    // A crash gives -1, which the error tests count as a nonzero exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

// Covers the format's details in one source: a UTF-8 byte order mark, a comment line, both CRLF
// and LF endings, a text continued on an indented line, characters beyond ASCII, an empty answer
// D, a key pair and the no-answer key "-".
const char* const GoodSource = "\xEF\xBB\xBF# Kommentar\r\n"
                               "\r\n"
                               "Frage: 3.1 Wie viel kostet die Prüfung\r\n"
                               "  in Euro (€)?\r\n"
                               "A: „Nichts“\r\n"
                               "B: Zwei – drei\r\n"
                               "C: Viel\r\n"
                               "D:\r\n"
                               "Lösung: A,C\r\n"
                               "\r\n"
                               "Frage: 3.2 Keine?\n"
                               "A: a\n"
                               "B: b\n"
                               "C: c\n"
                               "D: d\n"
                               "Lösung: -\n";

} // namespace

TEST(QuestionCompiler, CompilesASourceIntoAQuestionFileTheEngineReads)
{
    TempFolder folder;
    WriteBytes(folder.Path() / "Test.txt", GoodSource);
    // The output goes into a data/ folder the test never creates, so the compiler has to create
    // it.
    const CompileResult result = RunCompiler(folder.Path() / "Test.txt", folder.Path() / "data" / "Test.dat");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // A clean run writes nothing to standard error.
    EXPECT_EQ(result.errors, "");

    // The file is loaded by the relative path "data/Test.dat", so the temp folder becomes the
    // working directory.
    ScopedWorkingDirectory cwd(folder.Path());
    QDATA catalogue;
    // LoadQuestionFile gives 2 here, the number of questions in GoodSource.
    ASSERT_EQ(catalogue.LoadQuestionFile("data/Test.dat"), 2);
    const QDATA_STRUCT& first = catalogue.subjects[0][0];
    // The continuation line joins with one blank and loses its indent; the expected bytes are the
    // Windows-1252 form of the UTF-8 source, and the literal is split so the hex escape does not
    // take in the "f" that follows.
    EXPECT_EQ(first.question, "3.1 Wie viel kostet die Pr\xFC" "fung in Euro (\x80)?");
    // The colon after the letter becomes a blank.
    EXPECT_EQ(first.answers[0], "A \x84Nichts\x93");
    EXPECT_EQ(first.answers[1], "B Zwei \x96 drei");
    EXPECT_EQ(first.answers[2], "C Viel");
    // An empty "D:" line gives an empty answer, not "D ".
    EXPECT_EQ(first.answers[3], "");
    EXPECT_EQ(first.key1, "A");
    // The key "A,C" is stored as its two halves.
    EXPECT_EQ(first.key2, "C");
    const QDATA_STRUCT& second = catalogue.subjects[0][1];
    EXPECT_EQ(second.answers[3], "D d");
    // The no-answer key keeps "-" as key1 and leaves key2 empty.
    EXPECT_EQ(second.key1, "-");
    EXPECT_EQ(second.key2, "");
}

// One compiler error case: the source text, the line the error must name and a part of the message
// it must hold.
struct CompilerError {
    const char* name;
    const char* source;
    int line;
    const char* message;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const CompilerError& e, std::ostream* os)
{
    *os << e.name;
}

class QuestionCompilerError : public ::testing::TestWithParam<CompilerError> {};

// Each error names the source and line, ends the run with a failure, and leaves no question
// file: not a new one and not the one an earlier run wrote.
TEST_P(QuestionCompilerError, NamesFileAndLineAndLeavesNoOutput)
{
    TempFolder folder;
    const fs::path source = folder.Path() / "Flugfunk.txt";
    const fs::path output = folder.Path() / "Flugfunk.dat";
    WriteBytes(source, GetParam().source);
    // A stale output from an earlier run must be gone afterwards as well, not just left alone.
    WriteBytes(output, "stale");

    const CompileResult result = RunCompiler(source, output);
    EXPECT_NE(result.exitCode, 0);
    // Standard error must begin with "<source path>:<line>: "; rfind from position 0 tests for
    // exactly that prefix.
    const std::string expected = source.string() + ":" + std::to_string(GetParam().line) + ": ";
    EXPECT_EQ(result.errors.rfind(expected, 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find(GetParam().message), std::string::npos) << result.errors;
    EXPECT_FALSE(fs::exists(output));
}

// The errors name different kinds of line: the text's own line for an unwritable character (3,
// after a comment and a blank), the question's line for a missing answer (2, after a blank), and
// the key's line for a key outside the table, such as the reversed pair "C,A" (7); the name field
// becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Sources, QuestionCompilerError,
    ::testing::Values(
        CompilerError{"CharacterOutsideWindows1252",
                      "# Flugfunk\n\nFrage: 1.1 Was hei\xC3\x9F t \xE4\xB8\xAD?\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n",
                      3, "cannot be written in Windows-1252"},
        CompilerError{"MissingAnswer", "\nFrage: 1.1 Frage?\nA: a\nB: b\nD: d\nL\xC3\xB6sung: A\n", 2,
                      "answer C is missing"},
        CompilerError{"KeyOutsideTheKeyTable",
                      "Frage: 1.1 Frage?\nA: a\nB: b\nC: c\nD: d\n# falscher Schl\xC3\xBCssel\nL\xC3\xB6sung: C,A\n", 7,
                      "key \"C,A\""}),
    [](const ::testing::TestParamInfo<CompilerError>& info) { return std::string(info.param.name); });

// A source holding only a comment fails and writes no file; its message is not checked.
TEST(QuestionCompiler, SourceWithoutQuestionsIsAnError)
{
    TempFolder folder;
    WriteBytes(folder.Path() / "Leer.txt", "# nichts\n");
    const CompileResult result = RunCompiler(folder.Path() / "Leer.txt", folder.Path() / "Leer.dat");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(fs::exists(folder.Path() / "Leer.dat"));
}

// Like CompilerError, but for the parser alone; source is a std::string so a case can build a long
// text.
struct ParseError {
    const char* name;
    std::string source;
    int line;
    const char* message;
};

void PrintTo(const ParseError& e, std::ostream* os)
{
    *os << e.name;
}

class QuestionSourceError : public ::testing::TestWithParam<ParseError> {};

TEST_P(QuestionSourceError, IsReportedAtItsLineAndYieldsNoQuestions)
{
    // ParseSource runs in this process, without the compiler program.
    const questionsource::ParsedSource parsed = questionsource::ParseSource(GetParam().source);
    ASSERT_FALSE(parsed.errors.empty());
    EXPECT_EQ(parsed.errors[0].line, GetParam().line);
    EXPECT_NE(parsed.errors[0].message.find(GetParam().message), std::string::npos) << parsed.errors[0].message;
    // A source with an error yields no questions at all.
    EXPECT_TRUE(parsed.questions.empty());
}

// Faults of a whole question are reported at its "Frage:" line (1): an empty answer B, a missing
// "Lösung:" line, a missing number, bad UTF-8 or an over-long text; others at their own line, such
// as the unknown "E:" line (4) or the repeated "A:" (3).
INSTANTIATE_TEST_SUITE_P(
    Sources, QuestionSourceError,
    ::testing::Values(
        ParseError{"UnknownLine", "Frage: 1.1 F?\nA: a\nB: b\nE: e\n", 4, "unknown line"},
        ParseError{"AnswerOutsideAQuestion", "A: a\n", 1, "answer outside a question"},
        ParseError{"AnswerTwice", "Frage: 1.1 F?\nA: a\nA: b\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n", 3,
                   "answer A given twice"},
        ParseError{"EmptyAnswerB", "Frage: 1.1 F?\nA: a\nB:\nC: c\nD: d\nL\xC3\xB6sung: A\n", 1, "answer B is empty"},
        ParseError{"NoKeyAtTheEnd", "Frage: 1.1 F?\nA: a\nB: b\nC: c\nD: d\n", 1, "no \"L\xC3\xB6sung:\" line"},
        ParseError{"NoKeyBeforeTheNextQuestion",
                   "Frage: 1.1 F?\nA: a\nB: b\nC: c\nD: d\nFrage: 1.2 G?\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n", 1,
                   "no \"L\xC3\xB6sung:\" line"},
        ParseError{"QuestionWithoutNumber", "Frage: Wer?\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n", 1,
                   "begin with its number"},
        ParseError{"ContinuationOfNothing", "  verwaist\n", 1, "continues nothing"},
        ParseError{"InvalidUtf8", "Frage: 1.1 F\xFF?\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n", 1, "UTF-8"},
        ParseError{"TextLongerThanAReaderHolds",
                   "Frage: 1.1 " + std::string(1100, 'x') + "\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: A\n", 1,
                   "longer than 1021"}),
    [](const ::testing::TestParamInfo<ParseError>& info) { return std::string(info.param.name); });

// Every key the compiler accepts is a row of the engine's key table, each a different answer;
// anything else is refused, also spellings the engine would split into a pair ("A;C").
TEST(QuestionSource, AcceptsExactlyTheKeysOfTheKeyTable)
{
    // Collects the code of each key to prove all eleven differ.
    std::set<int32_t> codes;
    for (const char* key : {"A", "B", "C", "D", "-", "A,B", "A,C", "A,D", "B,C", "B,D", "C,D"}) {
        EXPECT_TRUE(questionsource::IsKnownKey(key)) << key;
        const std::string k = key;
        // Three-character keys are pairs "X,Y" and go to KeyCode as two halves; the rest go as
        // key1 with an empty key2.
        const int32_t code = k.size() == 3 ? QEngine::KeyCode(k.substr(0, 1), k.substr(2, 1)) : QEngine::KeyCode(k, "");
        EXPECT_NE(code, 0) << key;
        codes.insert(code);
    }
    // Eleven keys and eleven codes, so no two accepted keys share a row.
    EXPECT_EQ(codes.size(), 11u);
    // Refused: lower case, empty, unseparated, repeated or reversed pairs, other separators,
    // blanks, three letters, and "-" paired with a letter.
    for (const char* key : {"E", "a", "", "AB", "A,A", "C,A", "D,C", "A;C", "A, C", "A,B,C", "-,A", " A"})
        EXPECT_FALSE(questionsource::IsKnownKey(key)) << key;
}

// A long question may put its number alone on the "Frage:" line; the number check looks at
// the whole text, joined from its continuation lines.
TEST(QuestionSource, NumberMayStandAloneOnTheQuestionLine)
{
    const questionsource::ParsedSource parsed = questionsource::ParseSource(
        "Frage: 4.2\n  Wie weit ist es?\nA: a\nB: b\nC: c\nD: d\nL\xC3\xB6sung: B\n");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
    ASSERT_EQ(parsed.questions.size(), 1u);
    // The continuation line is joined after the number with one blank.
    EXPECT_EQ(parsed.questions[0].question, "4.2 Wie weit ist es?");
}
