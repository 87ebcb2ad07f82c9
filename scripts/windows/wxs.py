#!/usr/bin/python3
"""Writes the WiX source of labwork's MSI for wixl (Debian's msitools): every file of the package folder into
Program Files\\labwork, and the Start-menu entry for every user, as the NSIS installer puts them.

usage: wxs.py PACKAGE_FOLDER VERSION ARCH MINIMUM RUNNING_CHECK.exe OUT.wxs
       (the sources are named relative to PACKAGE_FOLDER, where wixl is to run; ARCH and MINIMUM are what
       scripts/windows/target.sh says of it: x86 or x64, and 7 or 10)
       wxs.py --fill ARCH MINIMUM < TABLE.idt > FILLED.idt
       (a table exported from the database, its placeholders replaced by the texts they stand for)

The MSI's Russian title stands in the summary, which wixl writes in the code page the product names (1251).
wixl keeps the database itself in the neutral code page, where Cyrillic comes out empty, so the title's
places in the tables (the product name, the feature's title, the Start-menu entry's name) get the Latin
placeholder LABWORK_TITLE here, which scripts/windows/msi.sh replaces (with --fill) once the database is in
1251; the messages of the launch conditions likewise.
Component codes are derived from the file's place, so that every build gives each file the same code and
an upgrade finds its own files.

An MSI of this version or an older one (every earlier MSI said 1.0.0) found installed is removed before the
files go in, so that a school updating by group policy ends with one entry in the list of programs; the
same version counts, as a rebuilt package has a new product code. A newer labwork found installed stops the
installation instead.

The check that labwork is not running (running-check.exe, from the Binary table) runs as an immediate action
after CostFinalize (which gives the folder its place) and before InstallValidate: before the older version is
removed (RemoveExistingProducts comes after InstallValidate) and before the installation's script changes
anything, so that a refusal leaves the computer as it was. A deferred action would run inside the script with
the system's rights, but a failure there is undone only by the rollback, which Wine's installer service does
not have (it makes the registry's changes at once), and a deferred action cannot show the user anything
either. Immediate, it runs with the user's rights; running-check.c says how it tells a running program from a
file the user may not write. Windows Installer says why it stopped (its message 1722, which the Error table
gives in Russian) and msiexec ends with 1603."""

import os
import sys
import uuid
from xml.sax.saxutils import escape, quoteattr

TITLE = "Лабораторные работы, 11класс"
TITLE_PLACEHOLDER = "LABWORK_TITLE"
# Fixed for the life of the product: Windows finds an installed labwork by it.
UPGRADE_CODE = "6E0C5A64-2B1D-4C3F-9E0A-4A1B2C3D4E5F"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
# The messages of the launch conditions, in the order of the conditions; msi.sh writes them in for
# LABWORK_CONDITION_<n>, as wixl cannot keep Cyrillic in the tables.
def windows_condition(arch, minimum):
    """The launch condition of the Windows the build runs on, and its message."""
    bits = "64-разрядной " if arch == "x64" else ""
    if minimum == "10":
        # What Windows 10 brought (api-ms-win-core-synch-l1-2-0, SHCORE's DPI calls). Windows Installer
        # reports Windows 10 and 11 as 8.1 in VersionNT; the build number in the registry tells them apart
        # (10240 is the first Windows 10).
        condition = "WINDOWSBUILD >= 10240"
        named = "Windows 10 или 11"
    elif minimum == "7":
        # Qt 5.15's oldest: Windows 7 with its first service pack (VersionNT 601 is 7 and Server 2008 R2).
        condition = "VersionNT > 601 OR (VersionNT = 601 AND ServicePackLevel >= 1)"
        named = "Windows 7 с пакетом обновления 1 (SP1) или более новой"
    else:
        sys.exit(f"wxs.py: the oldest Windows is 7 or 10, not {minimum}")
    if arch == "x64":
        condition = f"VersionNT64 AND ({condition})"
    elif arch != "x86":
        sys.exit(f"wxs.py: the architecture is x86 or x64, not {arch}")
    return (f"Installed OR ({condition})",
            f"Программа «Лабораторные работы, 11класс» работает только в {bits}{named}. "
            "На этот компьютер её установить нельзя.")


CONDITIONS = [
    ("NOT NEWERLABWORKFOUND",
     "На компьютере уже установлена более новая версия программы «Лабораторные работы, 11класс». "
     "Чтобы установить эту версию, сначала удалите ту."),
]


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def ident(prefix, path):
    return prefix + "_" + "".join(c if c.isalnum() else "_" for c in path)


def texts(conditions):
    """Every placeholder and the text it stands for."""
    found = {TITLE_PLACEHOLDER: TITLE}
    for n, (_, message) in enumerate(conditions):
        found[f"LABWORK_CONDITION_{n}"] = message
    return found


def fill(arch, minimum):
    """Copies a table from stdin to stdout with its placeholders replaced; fails on a table that has none,
    and on one that keeps any after the replacement."""
    table = sys.stdin.read()
    replaced = 0
    # The longest first, so that no placeholder is taken for the start of another.
    conditions = [windows_condition(arch, minimum)] + CONDITIONS
    for placeholder, text in sorted(texts(conditions).items(), key=lambda item: -len(item[0])):
        replaced += table.count(placeholder)
        table = table.replace(placeholder, text)
    if replaced == 0:
        sys.exit("wxs.py: no placeholder in the table")
    if "LABWORK_" in table:
        sys.exit("wxs.py: a placeholder is left in the table")
    sys.stdout.write(table)


def main():
    if sys.argv[1:2] == ["--fill"] and len(sys.argv) == 4:
        fill(*sys.argv[2:])
        return
    stage, version, arch, minimum, running_check, out = sys.argv[1:]
    conditions = [windows_condition(arch, minimum)] + CONDITIONS
    win64 = "yes" if arch == "x64" else "no"
    program_files = "ProgramFiles64Folder" if arch == "x64" else "ProgramFilesFolder"
    # The 64-bit package keeps the codes it always had; the 32-bit one's files are in another folder, so
    # are other components.
    component_prefix = "" if arch == "x64" else "x86/"
    windows_build = "" if minimum != "10" else f"""    <Property Id="WINDOWSBUILD">
      <RegistrySearch Id="windows_build" Root="HKLM" Key="SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                      Name="CurrentBuild" Type="raw" Win64="{win64}"/>
    </Property>
"""
    lines = []
    components = []

    def emit_folder(folder, depth):
        pad = "  " * depth
        entries = sorted(os.listdir(os.path.join(stage, folder)))
        for name in entries:
            path = os.path.join(folder, name) if folder else name
            full = os.path.join(stage, path)
            if os.path.isdir(full):
                lines.append(f"{pad}<Directory Id={quoteattr(ident('d', path))} Name={quoteattr(name)}>")
                emit_folder(path, depth + 1)
                lines.append(f"{pad}</Directory>")
            else:
                cid = ident("c", path)
                components.append(cid)
                code = guid(component_prefix + path)
                lines.append(f"{pad}<Component Id={quoteattr(cid)} Guid={quoteattr(code)} Win64=\"{win64}\">")
                lines.append(f"{pad}  <File Id={quoteattr(ident('f', path))} Name={quoteattr(name)} "
                             f"Source={quoteattr(path)} KeyPath=\"yes\"/>")
                lines.append(f"{pad}</Component>")

    emit_folder("", 5)
    files = "\n".join(lines)
    refs = "\n".join(f"      <ComponentRef Id={quoteattr(c)}/>" for c in components + ["shortcut"])
    conditions = "\n".join(
        f"    <Condition Message=\"LABWORK_CONDITION_{n}\">{escape(condition)}</Condition>"
        for n, (condition, _) in enumerate(conditions))
    title = quoteattr(TITLE)
    placeholder = quoteattr(TITLE_PLACEHOLDER)
    # A short name beside the long one, as Windows Installer's file names have it.
    entry = quoteattr("labwork.lnk|" + TITLE_PLACEHOLDER)
    text = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name={placeholder} Language="1049" Codepage="1251" Version="{version}"
           Manufacturer="labwork" UpgradeCode="{UPGRADE_CODE}">
    <Package Description={title} Comments={title} Manufacturer="labwork" InstallerVersion="500"
             Languages="1049" SummaryCodepage="1251" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="labwork.cab" EmbedCab="yes"/>
    <Upgrade Id="{UPGRADE_CODE}">
      <UpgradeVersion Minimum="0.0.0" IncludeMinimum="yes" Maximum="{version}" IncludeMaximum="yes"
                      Property="OLDERLABWORKFOUND"/>
      <UpgradeVersion Minimum="{version}" IncludeMinimum="no" OnlyDetect="yes" Property="NEWERLABWORKFOUND"/>
    </Upgrade>
    <Binary Id="running_check" SourceFile={quoteattr(running_check)}/>
    <InstallExecuteSequence>
      <Custom Action="RefuseWhileRunning" After="CostFinalize"/>
      <RemoveExistingProducts After="InstallValidate"/>
    </InstallExecuteSequence>
{windows_build}{conditions}
    <Property Id="DefaultUIFont" Value="LabworkText"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <Property Id="ARPPRODUCTICON" Value="labwork.ico"/>
    <Icon Id="labwork.ico" SourceFile="labwork.exe"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="{program_files}">
        <Directory Id="INSTALLDIR" Name="labwork">
{files}
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="shortcut" Guid="{guid(component_prefix + 'shortcut')}" Win64="{win64}">
          <Shortcut Id="entry" Name={entry} Target="[INSTALLDIR]labwork.exe" WorkingDirectory="INSTALLDIR"/>
          <RegistryValue Root="HKLM" Key="Software\\labwork" Name="StartMenuEntry" Type="integer" Value="1"
                         KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="labwork" Title={placeholder} Level="1">
{refs}
    </Feature>
  </Product>
</Wix>
"""
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
