"""Reads the binary PPM (P6) screenshots that the X server tests take with xwd and convert."""
import sys


def read_ppm(path, reader):
    """Width, height and the RGB bytes of PATH; ends READER (the script's name) where it is no 8-bit P6."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit(f"{reader}: {path} is not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]
