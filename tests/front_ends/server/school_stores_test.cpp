// The school's routes on both of its stores: a school folder served with
// --school, and one school of a district's database under its prefix. One
// table of requests, each answered alike by both.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_program.h"
#include "district_fixture.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

// Sends the same table of requests to a school in a folder and to one in a district's database,
// and expects the same statuses from both. The test's parameter, true for the database, chooses
// the store inside the fixture's helpers, so the test body never asks which one it has. The body
// sets the school up through Keep, starts the server with Serve and sends the rows in order, where
// a row may rely on what an earlier one changed. At the end Kept reads the records back and the
// log is searched.
class SchoolOnBothStores : public DistrictTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool InDistrict() const { return GetParam(); }
  std::string Prefix() const { return InDistrict() ? "/schools/North" : ""; }

  // calcuvane-school on the school, whichever store keeps it.
  ToolRun Keep(std::vector<std::string> words) {
    if (InDistrict()) return School("North", words);
    // Does nothing when the folder is there already, so whichever Keep comes first makes it.
    fs::create_directories(folder_);
    words.insert(words.begin(), {CALCUVANE_SCHOOL_PATH, "--school", folder_.string()});
    const std::string out = (work_.Path() / "folder-tool.out").string();
    ToolRun ran;
    ran.status = test_support::ChildProgram(words, out).Wait();
    ran.output = test_support::ReadHostFile(out);
    return ran;
  }
  // The newline after the tool's output is cut off, because the code goes into a header.
  std::string CodeOf(const std::string& className) {
    std::string code = Keep({"code", className}).output;
    while (!code.empty() && code.back() == '\n') code.pop_back();
    return code;
  }
  std::unique_ptr<RunningServer> Serve(ServerSettings settings) {
    if (InDistrict()) return StartServer(settings);
    settings.school = true;
    auto server = std::make_unique<RunningServer>(folder_, settings);
    // EXPECT and not ASSERT, since this function returns a value; the test itself stops if the
    // server has not started.
    EXPECT_TRUE(server->Started()) << server->Log();
    return server;
  }
  std::vector<records::StudentRecord> Kept(const std::string& className) {
    return InDistrict() ? Stored("North", className) : StoredRecords(folder_ / className);
  }

  // work_ belongs to a base class, so it is built before this path is made from it.
  fs::path folder_ = work_.Path() / "school";
};

// A row names the class whose code to give and not the code itself, which is made by the store and
// known only when the test runs.
struct Request {
  const char* what;
  const char* user;  // "" for a pupil
  const char* method;
  std::string path;    // under the school
  const char* codeOf;  // the class whose code the pupil gives; "" none
  std::string body;
  int status;
};

int Send(RunningServer& server, const Request& request, const std::string& prefix, const std::string& code) {
  httplib::Client client = server.Client();
  // Everybody but the admin signs in with "kite", carol too, so her 401 is for the unknown name
  // and not for a wrong passphrase.
  if (*request.user) client.set_basic_auth(request.user, std::string(request.user) == "admin" ? "head office" : "kite");
  httplib::Headers headers = {{"X-Calcuvane-Topics", "0"}};
  if (!code.empty()) headers.emplace(kCodeHeader, code);
  const std::string path = prefix + request.path;
  const std::string method = request.method;
  if (method == "GET") return Status(client.Get(path, headers));
  if (method == "DELETE") return Status(client.Delete(path, headers));
  const char* type = request.path.find("/roster") != std::string::npos ? "text/csv" : "application/octet-stream";
  // Whatever is neither GET nor DELETE is sent as PUT, so a row with another method needs a branch
  // of its own above.
  return Status(client.Put(path, headers, request.body, type));
}

TEST_P(SchoolOnBothStores, TheSchoolsRoutesAnswerAlike) {
  for (const char* className : {"5B", "6A"}) ASSERT_EQ(Keep({"add-class", className}).status, 0);
  // One file serves both teachers, so alice and bob differ only in the classes assigned to them.
  const fs::path passphrase = Write("teacher.pw", "kite\n");
  for (const char* teacher : {"alice", "bob"})
    ASSERT_EQ(Keep({"add-teacher", teacher, "--passphrase-file", passphrase.string()}).status, 0);
  ASSERT_EQ(Keep({"assign", "alice", "5B"}).status, 0);
  ASSERT_EQ(Keep({"assign", "bob", "6A"}).status, 0);
  ASSERT_EQ(
      Keep({"import-roster", "5B", Write("5b.csv", "Surname;Forename\nSmith;Jon\nO'Brien;Seán\n").string()}).status, 0);
  ServerSettings settings;
  settings.adminPassphrase = "head office";
  auto server = Serve(settings);
  ASSERT_TRUE(server->Started());
  const std::string sean = Body(Practised("SEAN", "OBRIEN", 3)), zoe = Body(Practised("ZOE", "PARK", 2));

  // The order counts: Zoe is saved before her record and class file are read, and Sean is
  // exported, then deleted, then asked for again to get 404. A new row must fit the state left by
  // those above it.
  const Request requests[] = {
      {"the classes", "", "GET", "/api/classes", "", "", 200},
      {"a class not there", "", "GET", "/api/classes/7C/roster", "5B", "", 404},
      {"no code", "", "GET", "/api/classes/5B/roster", "", "", 401},
      {"the list", "", "GET", "/api/classes/5B/roster", "5B", "", 200},
      {"no list", "", "GET", "/api/classes/6A/roster", "6A", "", 404},
      {"a pupil on the list", "", "PUT", "/api/classes/5B/pupils/OBRIEN/SEAN", "5B", sean, 204},
      {"a pupil off the list", "", "PUT", "/api/classes/5B/pupils/DOE/JANE", "5B", Body(Practised("JANE", "DOE", 1)),
       403},
      {"a class without a list", "", "PUT", "/api/classes/6A/pupils/PARK/ZOE", "6A", zoe, 204},
      {"the record", "", "GET", "/api/classes/6A/pupils/PARK/ZOE", "6A", "", 200},
      {"a teacher's classes", "alice", "GET", "/classes", "", "", 200},
      {"a teacher's class", "alice", "GET", "/classes/5B", "", "", 200},
      {"another's class", "alice", "GET", "/classes/6A", "", "", 403},
      {"another's CSV", "alice", "GET", "/api/classes/6A/class.csv", "", "", 403},
      {"another's pupil", "alice", "GET", "/api/classes/6A/pupils/PARK/ZOE/export", "", "", 403},
      {"the class file", "bob", "GET", "/api/classes/6A/studat.dat", "", "", 200},
      {"the admin", "admin", "GET", "/api/classes/5B/class.csv", "", "", 200},
      {"an unknown teacher", "carol", "GET", "/classes", "", "", 401},
      {"a list replaced", "alice", "PUT", "/api/classes/5B/roster", "",
       "last_name,first_name\nSmith,Jon\nO'Brien,Sean\n", 200},
      {"a list refused", "alice", "PUT", "/api/classes/5B/roster", "", "last_name,first_name\nR2D2,Unit\n", 400},
      {"an export", "alice", "GET", "/api/classes/5B/pupils/OBRIEN/SEAN/export", "", "", 200},
      {"a delete", "alice", "DELETE", "/api/classes/5B/pupils/OBRIEN/SEAN", "", "", 200},
      {"nothing left", "alice", "GET", "/api/classes/5B/pupils/OBRIEN/SEAN/export", "", "", 404},
      {"another's delete", "alice", "DELETE", "/api/classes/6A/pupils/PARK/ZOE", "", "", 403},
  };
  for (const Request& request : requests) {
    // Looked up for each row from the store under test; an empty codeOf sends no code header at
    // all.
    const std::string code = *request.codeOf ? CodeOf(request.codeOf) : "";
    EXPECT_EQ(Send(*server, request, Prefix(), code), request.status) << request.what;
  }
  // Sean was the only pupil saved to 5B, as Jane was refused, so erasing him leaves the class
  // without a record.
  EXPECT_TRUE(Kept("5B").empty()) << "the pupil erased";
  ASSERT_EQ(Kept("6A").size(), 1u);
  // Zoe's record is still byte for byte what was sent, also after alice's refused delete.
  EXPECT_EQ(Body(Kept("6A")[0]), zoe);
  const std::string log = server->Log();
  // The first list had Seán and the new one has Sean; both are matched as SEAN, so he is kept and
  // not taken off and added again.
  EXPECT_NE(log.find("teacher alice: replaced the list of class 5B: added 0, kept 2, taken off 0"), std::string::npos)
      << log;
  for (const char* name : {"OBRIEN", "PARK", "kite"}) EXPECT_EQ(log.find(name), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(FolderAndDatabase, SchoolOnBothStores, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& store) {
                           // Gives the two runs readable names, ending in /SchoolFolder and
                           // /District in place of /0 and /1.
                           return store.param ? "District" : "SchoolFolder";
                         });

}  // namespace
}  // namespace server_test
