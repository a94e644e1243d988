#pragma once

// One problem found in designer data, phrased for the designer:
//   assets/shooters/ring.json: /Spawner/Count: expected an integer, got "ten"
// `file` is shown as it sits in the project (assets/...), `pointer` is the JSON
// pointer of the field (empty when the problem is the file as a whole).

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string pointer, std::string reason);

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }
    const std::string& Reason() const { return reason_; }

    static std::string Format(const std::string& file, const std::string& pointer, const std::string& reason);

private:
    std::string file_;
    std::string pointer_;
    std::string reason_;
};

// All problems of one load, in the order they were found.
using AssetErrors = std::vector<AssetError>;

} // namespace engine
