# bash completion for traffic-counts-cli: its commands, each command's options and their
# values, and the days' names (*.Sim), a CSV or a folder where an argument takes one.
# Installed as /usr/share/bash-completion/completions/traffic-counts-cli.

_traffic_counts_cli() {
    local cur prev words cword
    _init_completion || return

    local command= operands=0 i
    for ((i = 1; i < cword; i++)); do
        if [[ -z $command ]]; then
            case ${words[i]} in
                summary | export | import | print | help) command=${words[i]} ;;
            esac
        elif [[ ${words[i]} != -* && ${words[i - 1]} != @(--files-from|--pdf|--page|--delimiter|-d) ]]; then
            ((operands++))
        fi
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'summary export import print help --help --version' -- "$cur"))
        return
    fi

    case $prev in
        --files-from)
            _filedir
            return
            ;;
        --pdf)
            _filedir pdf
            return
            ;;
        --page)
            COMPREPLY=($(compgen -W 'A4 Letter' -- "$cur"))
            return
            ;;
        --delimiter | -d)
            COMPREPLY=($(compgen -W 'comma semicolon tab' -- "$cur"))
            return
            ;;
    esac

    if [[ $command == help ]]; then
        ((operands == 0)) && COMPREPLY=($(compgen -W 'summary export import print' -- "$cur"))
        return
    fi

    if [[ $cur == -* ]]; then
        local options
        case $command in
            summary | export) options='--files-from --null --bom --help' ;;
            import) options='--delimiter --force --help' ;;
            print) options='--pdf --page --landscape --force --files-from --null --help' ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    if [[ $command == import ]]; then
        case $operands in
            0) _filedir '@(csv|CSV|txt|TXT)' ;;
            1) _filedir -d ;;
        esac
        return
    fi
    _filedir '@(Sim|sim)'
} &&
    complete -F _traffic_counts_cli traffic-counts-cli
