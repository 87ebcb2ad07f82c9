"""The machine and the imports of a Windows program or DLL, read from `objdump -p`'s text."""
import re
import subprocess


def read(objdump, path):
    """(file format, [(dll, function)]) of one PE file; a function imported by ordinal is '#N'."""
    text = subprocess.run([objdump, '-p', path], check=True, capture_output=True, text=True).stdout
    found = re.search(r'file format (\S+)', text)
    imports = []
    dll = None
    in_table = False
    for line in text.splitlines():
        name = re.match(r'\s*DLL Name: (\S+)', line)
        if name:
            dll = name.group(1).lower()
            in_table = True
            continue
        if not in_table:
            continue
        if line.strip().startswith('vma:'):
            continue
        member = re.match(r'\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)', line)
        if member and dll:
            imports.append((dll, member.group(2)))
            continue
        ordinal = re.match(r'\s*[0-9a-fA-F]+\s+<none>\s+([0-9a-fA-F]+)', line)
        if ordinal and dll:
            imports.append((dll, '#' + str(int(ordinal.group(1), 16))))
            continue
        if not line.strip():
            dll = None
        if line.startswith('The ') or line.startswith('PE File'):
            in_table = False
    return (found.group(1) if found else ''), imports
