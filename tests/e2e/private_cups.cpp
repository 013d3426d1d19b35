#include "e2e/private_cups.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/file_contents.h"
#include "e2e/free_port.h"
#include "e2e/program_output.h"

namespace quillon::testing {

namespace {

namespace fs = std::filesystem;

const fs::path systemSettings = "/etc/cups";
const fs::path pdfBackend = "/usr/lib/cups/backend/cups-pdf";
const fs::path pdfPrinterDescription = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
const std::string queuePrefix = "quillon_e2e_";

// Where a program is: in PATH, or in the folders of the system's own
// programs, which a user's PATH may leave out.
std::optional<fs::path> findProgram(const std::string& name) {
  std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
  folders += ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::istringstream list(folders);
  std::string folder;
  while (std::getline(list, folder, ':')) {
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string lastLines(const std::string& text, std::size_t count) {
  std::size_t at = text.size();
  for (std::size_t lines = 0; at > 0 && lines <= count; --at) {
    if (text[at - 1] == '\n') ++lines;
  }
  return text.substr(at);
}

// The files of a folder whose names match, keyed by the job number the
// pattern's first group holds.
std::map<int, fs::path> filesByJob(const fs::path& folder, const std::regex& pattern) {
  std::map<int, fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, pattern)) files[std::stoi(match[1].str())] = entry.path();
  }
  return files;
}

// The queue's name: the test process's id and the random part of its
// folder's name, so that no queue takes over the settings another left.
std::string queueName(const TempFolder& folder) {
  const std::string name = folder.path().filename().string();
  return queuePrefix + std::to_string(::getpid()) + "_" + name.substr(name.rfind('-') + 1);
}

// A queue's settings left in /etc/cups by a test process that died before
// it could remove them: their names begin with that process's id.
void removeStaleQueueSettings() {
  std::error_code ignored;
  const std::regex ours("cups-pdf-" + queuePrefix + "([0-9]+)(_[A-Za-z0-9]+)?\\.conf");
  for (const auto& entry : fs::directory_iterator(systemSettings, ignored)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, match, ours)) continue;
    const pid_t owner = static_cast<pid_t>(std::stol(match[1].str()));
    if (::kill(owner, 0) < 0 && errno == ESRCH) fs::remove(entry.path(), ignored);
  }
}

}  // namespace

std::optional<std::string> PrivateCups::whyItCannotRun() {
  for (const char* program : {"cupsd", "lpadmin", "lpstat", "lp", "pdfinfo"}) {
    if (!findProgram(program)) {
      return std::string(program) +
             " is not installed (scripts/ensure-deps.sh cups cups-client "
             "printer-driver-cups-pdf poppler-utils installs what this test needs)";
    }
  }
  if (!fs::exists(pdfBackend) || !fs::exists(pdfPrinterDescription)) {
    return "the cups-pdf queue cannot be set up: printer-driver-cups-pdf is not installed";
  }
  if (::geteuid() != 0) {
    return "cups-pdf runs only as root and reads its queue settings only from /etc/cups; "
           "this test runs as root (as CI does)";
  }
  if (::access(systemSettings.c_str(), W_OK) != 0) {
    return "/etc/cups cannot take the queue's cups-pdf settings";
  }
  return std::nullopt;
}

PrivateCups::PrivateCups()
    : queue_(queueName(folder_)), server_("127.0.0.1:" + std::to_string(freePort())) {
  removeStaleQueueSettings();
  writeConfiguration();
  start();
}

std::optional<std::string> PrivateCups::addQueue() const {
  const ProgramOutput added =
      runProgram({"lpadmin", "-h", server_, "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P",
                  pdfPrinterDescription.string()});
  if (added.status == 0) return std::nullopt;
  return "lpadmin could not add the queue: " + added.output + diagnosis();
}

void PrivateCups::writeConfiguration() {
  // The filters run as the scheduler's user "lp": they must reach the
  // folder and write its temporary files.
  fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
  for (const char* name : {"etc", "spool", "cache", "state", "log", "pdf", "tmp"}) {
    fs::create_directory(at(name));
  }
  ::chmod(at("tmp").c_str(), 01777);

  writeFile(at("etc/cups-files.conf"),
            "SystemGroup root\n"
            "ServerRoot " +
                at("etc").string() + "\n" + "RequestRoot " + at("spool").string() + "\n" +
                "TempDir " + at("tmp").string() + "\n" + "CacheDir " + at("cache").string() + "\n" +
                "StateDir " + at("state").string() + "\n" + "Printcap " +
                at("etc/printcap").string() + "\n" + "AccessLog " + at("log/access_log").string() +
                "\n" + "ErrorLog " + at("log/error_log").string() + "\n" + "PageLog " +
                at("log/page_log").string() + "\n");
  // The documents stay in the spool after their jobs, to be compared with
  // what the program printed; a job whose filters fail is ended at once
  // rather than held.
  writeFile(at("etc/cupsd.conf"),
            "Listen " + server_ + "\n" +
                "LogLevel info\n"
                "PreserveJobFiles Yes\n"
                "PreserveJobHistory Yes\n"
                "ErrorPolicy abort-job\n"
                "Browsing No\n"
                "WebInterface No\n"
                "DefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                "<Location /admin>\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n");
  // Label 1 puts the job number in front of each PDF's name.
  queueSettings_.emplace(systemSettings / ("cups-pdf-" + queue_ + ".conf"),
                         "Out " + at("pdf").string() + "\n" + "AnonDirName " + at("pdf").string() +
                             "\n" + "Spool " + at("cups-pdf-spool").string() + "\n" + "Log " +
                             at("log").string() + "\n" +
                             "LogType 1\n"
                             "Label 1\n");
}

void PrivateCups::start() {
  scheduler_.emplace(ServerProcess::Setup{
      {findProgram("cupsd").value_or("cupsd").string(), "-f", "-c", at("etc/cupsd.conf").string(),
       "-s", at("etc/cups-files.conf").string()},
      {},
      at("log/cupsd.out")});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < end) {
    if (scheduler_->hasEnded()) {
      throw std::runtime_error("cupsd ended at once:\n" + contentsOf(at("log/cupsd.out")) +
                               lastLines(contentsOf(at("log/error_log")), 20));
    }
    if (runProgram({"lpstat", "-h", server_, "-r"}).output.find("scheduler is running") !=
        std::string::npos) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  throw std::runtime_error("cupsd did not answer on " + server_ + ":\n" + diagnosis());
}

bool PrivateCups::waitForJobs(std::size_t count, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  const std::regex document("d([0-9]+)-001");
  while (std::chrono::steady_clock::now() < end) {
    if (filesByJob(at("spool"), document).size() >= count) {
      // lpstat -o lists the jobs not yet done.
      const ProgramOutput pending = runProgram({"lpstat", "-h", server_, "-o"});
      if (pending.status == 0 && pending.output.empty()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::vector<std::string> PrivateCups::spooledDocuments() const {
  std::vector<std::string> documents;
  for (const auto& [job, path] : filesByJob(at("spool"), std::regex("d([0-9]+)-001"))) {
    documents.push_back(contentsOf(path));
  }
  return documents;
}

std::vector<int> PrivateCups::pdfPages() const {
  std::vector<int> pages;
  for (const auto& [job, path] : filesByJob(at("pdf"), std::regex("job_([0-9]+)-.*\\.pdf"))) {
    const ProgramOutput info = runProgram({"pdfinfo", path.string()});
    std::smatch match;
    const std::regex count("(^|\n)Pages: *([0-9]+)");
    pages.push_back(std::regex_search(info.output, match, count) ? std::stoi(match[2].str()) : 0);
  }
  return pages;
}

std::string PrivateCups::diagnosis() const {
  std::string pdfs;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(at("pdf"), ignored)) {
    pdfs += entry.path().filename().string() + "\n";
  }
  return "jobs:\n" + runProgram({"lpstat", "-h", server_, "-W", "all", "-o"}).output +
         "PDF files:\n" + pdfs + "scheduler log:\n" +
         lastLines(contentsOf(at("log/error_log")), 30) + "cups-pdf log:\n" +
         lastLines(contentsOf(at("log/cups-pdf-" + queue_ + "_log")), 30);
}

}  // namespace quillon::testing
