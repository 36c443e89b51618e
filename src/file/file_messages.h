// The fixed texts that the model file operations return on failure.
//
// They are kept exactly as users have always seen them, and as their
// scripts and notes may quote them, odd wording included ("Create create
// file for writing", "Cannot pixel data"): do not "fix" them.
#pragma once

// Writing.
inline constexpr char CannotCreateForWriting[] = "Create create file for writing";
inline constexpr char CannotWriteFileHeader[] = "Cannot write file header";
inline constexpr char CannotWriteFileInformation[] = "Cannot write file information";
inline constexpr char CannotWritePalette[] = "Cannot write palette";
inline constexpr char CannotWritePixelData[] = "Cannot pixel data";

// Reading.
inline constexpr char CannotOpenForReading[] = "Create open file for reading";
inline constexpr char CannotReadFileHeader[] = "Cannot read file header";
inline constexpr char NotABitmapFile[] = "File is not a bitmap file";
inline constexpr char CannotReadInformationHeader[] = "Cannot read information header";
inline constexpr char NotAVimoBitmap[] = "File is not a Vimo bitmap";
inline constexpr char CannotFindPixelData[] = "Cannot find pixel data";
inline constexpr char CannotCreatePixelBuffer[] = "Cannot create bitmap pixel buffer";
inline constexpr char CannotReadPixelData[] = "Cannot read pixel data";
inline constexpr char InvalidBlockCount[] = "Invalid number of blocks specified";
inline constexpr char TooManyBlocks[] = "Too many blocks specified";
