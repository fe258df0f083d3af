@REM Tesuri 面取付マルチライン 線セットの設定
REM #jww
REM #cd
REM #e
@echo off
tesuri.exe
