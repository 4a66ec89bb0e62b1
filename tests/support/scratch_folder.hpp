// A folder of its own under the system's temp folder for one test, removed with everything in it.
#pragma once

#include <set>
#include <string>
#include <vector>

class scratch_folder {
public:
    scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder();

    // The folder's own full path.
    const std::string& path() const;
    // The full path of `name` inside the folder.
    std::string path_of(const std::string& name) const;
    // Writes `bytes` exactly as given (binary), creating or emptying the file.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Creates an empty folder inside the folder.
    std::string make_folder(const std::string& name) const;
    // The file's bytes exactly as on disk.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names in the folder, without "." and "..".
    std::set<std::string> names() const;

private:
    std::string folder_;
};

// The names in any folder, without "." and "..".
std::set<std::string> names_in(const std::string& folder);
// The bytes of the file at `path` exactly as on disk; none when it cannot be read.
std::vector<unsigned char> read_bytes(const std::string& path);
// Writes `bytes` exactly as given to the file at `path`, creating or emptying it.
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
