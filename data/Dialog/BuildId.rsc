# The build notice in the bottom right corner of both menus: {0} the version, {1} the build.
Dialog {
    root = { kind = "group" name = "root" rect = [ -8 -8 0 0 ] align = "right bottom"
      children = [
        { kind = "text" name = "textBuildNotice" align = "right bottom"
              text = "Version {0} (build {1})"
              controllers = [ ] }
      ] }
}
