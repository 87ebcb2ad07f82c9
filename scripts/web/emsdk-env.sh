# Sourced with one argument, a folder: makes there the emsdk layout that Qt's CMake files look for (a
# .emscripten file naming the folder of the compiler drivers, and that folder with links to Debian's
# emscripten) and exports the variables that point at it. Debian's emscripten lives under /usr.
emsdk_folder="$1"
mkdir -p "$emsdk_folder/em"
for tool in emcc em++ emar emranlib em-config emcmake; do
    ln -sfn "/usr/bin/$tool" "$emsdk_folder/em/$tool"
done
ln -sfn /usr/share/emscripten/cmake "$emsdk_folder/em/cmake"
echo "EMSCRIPTEN_ROOT = 'em'" >"$emsdk_folder/.emscripten"
export EMSDK="$emsdk_folder"
export EMSCRIPTEN=/usr/share/emscripten
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
