# The sprite-capture tool over a window with a line of text to capture.
Dialog {
    root = { kind = "group" name = "root" rect = [ 0 0 400 300 ] layout = "free"
      controllers = [ { type = "SpriteCaptureUI" config = null } ]
      children = [
        { kind = "edit" name = "editCapture" rect = [ 0 0 200 20 ] maxLength = 120 }
        { kind = "button" name = "buttonCapture" rect = [ 0 30 80 20 ] text = "Capture" tooltip = null }
        { kind = "text" name = "textSubject" rect = [ 100 100 60 20 ] text = "Millpond" table = null }
        { kind = "CaptureBoxDescription" name = "captureBox" color = 0xFFFF00FF
              controllers = [ ] children = [ ] lineSheet = null lineSprite = "" }
      ] }
}
