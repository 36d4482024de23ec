/*
 * Prints a transfer file's device data, its dataset counts by kind and one line per dataset, or
 * the whole list as JSON. The --values option adds the values to the JSON only. The arguments are
 * checked before the file is read, so a refused call reads nothing. A file that does not load
 * prints "Format Error" and returns kExitFormatError.
 */
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DatasetSummary.h"

#include <iostream>
#include <string>

namespace ombrix::cli {

int InfoCommand(const std::vector<std::string>& words) {
    const Arguments args(words, {}, {"--json", "--values"});
    if (args.Positional().size() != 1) throw UsageError{"info needs exactly one FILE"};
    // Asking for --values without --json is refused instead of being ignored.
    if (args.Flag("--values") && !args.Flag("--json"))
        throw UsageError{"--values lists the values in JSON only: add --json"};
    OrvDataList list;
    if (!LoadTransferFile(args.Positional()[0], list)) {
        std::cerr << "Format Error\n";
        return kExitFormatError;
    }
    if (args.Flag("--json")) {
        std::cout << DataListJson(list, args.Flag("--values")).dump(2) << "\n";
        return kExitOk;
    }
    std::cout << "Device: " << Utf8(list.GetDevice()) << "  SN: " << Utf8(list.GetSerialNumber())
              << "  HW-Version: " << Utf8(list.GetHwVersion())
              << "  SW-Version: " << Utf8(list.GetSwVersion())
              << "\nCAL-DATE: " << IsoDate(list.GetCalDate())
              << "  SW date/time: " << IsoDateTime(list.GetSwDateTime())
              << "\nDatasets: " << list.GetTotalCount() << " (normal " << list.GetNormalCount()
              << ", auto " << list.GetAutoCount() << ", matrix " << list.GetMatrixCount()
              << ", list " << list.GetListCount() << ", vector " << list.GetVectorCount() << ")\n";
    // The lines go out in blocks: a stream operation per line of 100,000
    // datasets costs more than making the lines.
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::string block;
    // kBlock is 65536 bytes. A block is flushed only after a line has been appended, so it can
    // grow past kBlock, and the extra 512 bytes give that last line room.
    block.reserve(kBlock + 512);
    for (int i = 0; i < list.GetCount(); ++i) {
        block += DatasetLine(*list.GetDataset(i));
        block += '\n';
        // Each write goes out once the block reaches 65536 bytes, so 100,000 short lines take a
        // few writes instead of 100,000.
        if (block.size() >= kBlock) {
            std::cout.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    // Writes the rest. With no datasets this writes zero bytes after the header.
    std::cout.write(block.data(), static_cast<std::streamsize>(block.size()));
    return kExitOk;
}

} // namespace ombrix::cli
