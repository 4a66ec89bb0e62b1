// A folder of its own under the system's temp folder for one test, removed with everything in it.
#pragma once

#include <string>

class scratch_folder {
public:
    scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder();

    // The full path of `name` inside the folder.
    std::string path_of(const std::string& name) const;
    // Writes `bytes` exactly as given (binary), creating or emptying the file.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Creates an empty folder inside the folder.
    std::string make_folder(const std::string& name) const;
    // The file's bytes exactly as on disk.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string folder_;
};
