#!/usr/bin/env python3
"""Reads the resources of a Windows program (a PE file) for the end-to-end
tests, without Wine:

    pe_resources.py version FILE    the version block: "FILEVERSION a.b.c.d",
                                    "PRODUCTVERSION a.b.c.d", then each string
                                    of its string tables as "Key=Value"
    pe_resources.py manifest FILE   the text of manifest resource 1
    pe_resources.py settings FILE   what that manifest asks for, one "name=value"
                                    a line: the assemblies it depends on
                                    ("dependency=NAME VERSION"), each
                                    supportedOS, the windowsSettings and the
                                    requested execution level (a manifest that
                                    is not well-formed XML is an error)

Exits 1 with a message when the file is no PE file or lacks the resource.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_VERSION = 16
RT_MANIFEST = 24


class NotFound(Exception):
    pass


class Program:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise NotFound("not a Windows program (no MZ header)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise NotFound("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + {0x10B: 96, 0x20B: 112}.get(magic, -1)
        if directories < optional:
            raise NotFound("unknown optional header 0x%x" % magic)
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
        if self.resource_rva == 0:
            raise NotFound("no resources")
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))
        self.resource_offset = self.offset(self.resource_rva)

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise NotFound("address 0x%x lies in no section" % rva)

    def entries(self, directory):
        """(id, offset, is_directory) of each numbered entry of a resource directory."""
        named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
        for i in range(named, named + numbered):
            ident, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            yield ident, self.resource_offset + (target & 0x7FFFFFFF), bool(target & 0x80000000)

    def resource(self, kind, ident):
        """The bytes of resource (kind, ident) in its first language."""
        for kind_id, names, _ in self.entries(self.resource_offset):
            if kind_id != kind:
                continue
            for name_id, languages, _ in self.entries(names):
                if name_id != ident:
                    continue
                for _, leaf, is_directory in self.entries(languages):
                    if is_directory:
                        continue
                    rva, size = struct.unpack_from("<II", self.data, leaf)
                    start = self.offset(rva)
                    return self.data[start:start + size]
        raise NotFound("no resource %d of type %d" % (ident, kind))


def version_node(block, start):
    """One node of a version block: (key, value bytes, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", block, start)
    end = start + length
    key_end = start + 6
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[start + 6:key_end].decode("utf-16-le")
    value_start = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = block[value_start:min(value_start + value_bytes, end)]
    children = []
    child = (value_start + value_bytes + 3) & ~3
    while child + 6 <= end:
        node = version_node(block, child)
        children.append(node)
        child = (node[3] + 3) & ~3
    return key, value, children, end


def four_parts(most, least):
    return "%d.%d.%d.%d" % (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)


def print_version(program):
    key, fixed, children, _ = version_node(program.resource(RT_VERSION, 1), 0)
    if key != "VS_VERSION_INFO" or len(fixed) < 52 or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        raise NotFound("the version block has no fixed part")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)
    print("FILEVERSION " + four_parts(file_ms, file_ls))
    print("PRODUCTVERSION " + four_parts(product_ms, product_ls))
    for name, _, tables, _ in children:
        if name != "StringFileInfo":
            continue
        for _, _, strings, _ in tables:
            for string_key, value, _, _ in strings:
                print("%s=%s" % (string_key, value.decode("utf-16-le").rstrip("\0")))


def local_name(tag):
    return tag.rsplit("}", 1)[-1]


def print_settings(program):
    try:
        root = ElementTree.fromstring(program.resource(RT_MANIFEST, 1))
    except ElementTree.ParseError as problem:
        raise NotFound("the manifest is not well-formed: %s" % problem)
    parents = {child: local_name(parent.tag) for parent in root.iter() for child in parent}
    for element in root.iter():
        name = local_name(element.tag)
        parent = parents.get(element)
        if name == "assemblyIdentity" and parent == "dependentAssembly":
            print("dependency=%s %s" % (element.get("name"), element.get("version")))
        elif name == "supportedOS":
            print("supportedOS=%s" % element.get("Id"))
        elif parent == "windowsSettings":
            print("%s=%s" % (name, (element.text or "").strip()))
        elif name == "requestedExecutionLevel":
            print("requestedExecutionLevel=%s" % element.get("level"))


def main(arguments):
    if len(arguments) != 2 or arguments[0] not in ("version", "manifest", "settings"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(arguments[1], "rb") as f:
            program = Program(f.read())
        if arguments[0] == "version":
            print_version(program)
        elif arguments[0] == "settings":
            print_settings(program)
        else:
            sys.stdout.write(program.resource(RT_MANIFEST, 1).decode("utf-8"))
    except (NotFound, struct.error, UnicodeDecodeError, OSError) as problem:
        print("pe_resources.py: %s: %s" % (arguments[1], problem), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
