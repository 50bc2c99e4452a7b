// INCLUDE files inside the bulk data: the line reports of every reader name
// the file and the line where a faulty card stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/bulk_reader.hpp"
#include "input/param_reader.hpp"
#include "param_reader_fixture.hpp"

namespace kelvora {
namespace {

class BulkIncludeTest : public ParamReaderFixture {
protected:
    void arrays() {
        create_ints("IDPRM", kParamCountWords);
        for (const char* name : {"IDGRID", "ID3GRD", "IGCORD", "IDI"}) create_ints(name, 24);
        create_ints("IGRIDP", 4);
        create_dbls("XYZI", 12);
    }
    // The file name printed after each "CHECK THE FOLLOWING INCLUDE FILE:"
    // line; "" for a report without one.
    std::vector<std::string> report_files() const {
        std::vector<std::string> out;
        const Lines lines = output();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].find("SEE LINE") != std::string::npos) out.emplace_back();
            if (lines[k] == "     CHECK THE FOLLOWING INCLUDE FILE:" && k + 1 < lines.size() &&
                !out.empty()) {
                std::string name = lines[k + 1];
                name.erase(0, name.find_first_not_of(' '));
                out.back() = name;
            }
        }
        return out;
    }
};

TEST_F(BulkIncludeTest, BadCardInsideAnIncludedFileNamesTheFileAndItsLine) {
    write_text_file("params.dat", "PARAM,G,0.01\nPARAM,MAXRAT,-1.0\nPARAM,EPZERO,1.0E-9\n");
    load("PARAM,WTMASS,2.0\nINCLUDE 'params.dat'\nPARAM,SOLVER,2\nPARAM,TBETA,0.9\nENDDATA\n");
    arrays();
    run();
    // MAXRAT in line 2 of params.dat, TBETA in line 4 of the deck (the
    // INCLUDE line is line 2, so numbering goes on with 3 after the file).
    EXPECT_EQ(codes(), (std::vector<int>{120003, 129358}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{2, 4}));
    EXPECT_EQ(report_files(), (std::vector<std::string>{"params.dat", ""}));
    EXPECT_EQ(ierr(), 2);
    EXPECT_EQ(ctx().includ, "");
    EXPECT_EQ(ctx().code, 999);
    // Every line around and inside the file was read.
    EXPECT_DOUBLE_EQ(params.rvalue("WTMASS"), 2.0);
    EXPECT_DOUBLE_EQ(params.rvalue("G"), 0.01);
    EXPECT_DOUBLE_EQ(params.rvalue("MAXRAT"), -1.0);  // kept although rejected
    EXPECT_DOUBLE_EQ(params.rvalue("EPZERO"), 1.0e-9);
    EXPECT_EQ(params.ivalue("SOLVER"), 2);
}

TEST_F(BulkIncludeTest, TwoFilesInTurnEachCountFromOne) {
    write_text_file("a.dat", "GRID,11,,X\n");
    write_text_file("b.dat", "PARAM,G,0.02\nGRID,12,,Y\n");
    load("INCLUDE 'a.dat'\nINCLUDE = b.dat\nGRID,1,,Z\nENDDATA\n");
    arrays();
    run();
    EXPECT_EQ(codes(), (std::vector<int>{129002, 129002, 129002}));
    EXPECT_EQ(reported_lines(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(report_files(), (std::vector<std::string>{"a.dat", "b.dat", ""}));
    EXPECT_DOUBLE_EQ(params.rvalue("G"), 0.02);
}

TEST_F(BulkIncludeTest, NamesTakenFromIncludeLines) {
    struct Case {
        const char* line;
        std::vector<int> messages;  // of the INCLUDE line
        const char* file;           // file named by the report of the next line
    };
    const Case cases[] = {
        {"INCLUDE 'part1.dat'", {}, "part1.dat"},
        {"INCLUDE 'dir/part 2.dat'", {}, "dir/part"},
        {"INCLUDE 'models/'", {}, "models"},
        {"INCLUDE = sub/x.dat  ", {}, "sub/x.dat"},
        // Nothing usable after INCLUDE: reported, reading goes on.
        {"INCLUDE", {129199}, ""},
        // A quoted name that holds nothing, or a lone "/": an invalid name.
        {"INCLUDE ''", {31101}, ""},
        {"INCLUDE '/'", {31101}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        load_coded({c.line, "PARAM,FOO,1", "PARAM,TBETA,2.0", "INCLUDF,       9", "PARAM,TGAMA,2.0"},
                   {328, 66, 66, 329, 66});
        arrays();
        run();
        std::vector<int> expect = c.messages;
        for (int code : {-129465, 129358, 129359}) expect.push_back(code);
        EXPECT_EQ(codes(), expect);
        // The INCLUDE line's own report (when it failed) names the deck's
        // line; the file's lines count 1, 2; after the marker the deck goes
        // on with line 10.
        std::vector<int> lines = c.messages.empty() ? std::vector<int>{} : std::vector<int>{1};
        for (int n : {1, 2, 10}) lines.push_back(n);
        EXPECT_EQ(reported_lines(), lines);
        std::vector<std::string> files = c.messages.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{""};
        for (const char* f : {c.file, c.file, ""}) files.emplace_back(f);
        EXPECT_EQ(report_files(), files);
        EXPECT_EQ(ierr(), 2 + static_cast<int>(c.messages.size()));
        EXPECT_EQ(ctx().includ, "");
        EXPECT_EQ(ctx().code, 999);
    }
}

TEST_F(BulkIncludeTest, InvalidNameIsPrintedAsTheFileLayerMessage) {
    load_coded({"INCLUDE ''", "INCLUDF,1"}, {328, 329});
    arrays();
    run();
    EXPECT_EQ(codes(), std::vector<int>{31101});
    EXPECT_TRUE(output_contains("ID = \"\" IS INVALID."));
    EXPECT_EQ(ierr(), 1);
}

}  // namespace
}  // namespace kelvora
